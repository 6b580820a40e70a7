#pragma once

// What the program changes in one of the kit's widgets is not the user's:
// a widget counts the program's changes under way, each for as long as a
// ProgramChange lives, and raises no user event while any is.

class ProgramChanges final {
public:
    bool underWay() const { return m_underWay > 0; }

private:
    friend class ProgramChange;
    int m_underWay = 0;
};

class ProgramChange final {
public:
    explicit ProgramChange(ProgramChanges& changes)
        : m_changes(changes)
    {
        ++m_changes.m_underWay;
    }
    ~ProgramChange() { --m_changes.m_underWay; }
    ProgramChange(const ProgramChange&) = delete;
    ProgramChange& operator=(const ProgramChange&) = delete;

private:
    ProgramChanges& m_changes;
};

#pragma once

// The items of one of the palette's editable drop-down lists: "(無指定)",
// then the entries of its preset list, read from the preset store itself,
// so that a long list is held once. The store changes only while the
// palette starts, at the dialog's OK and at close; the palette reloads the
// items after the first two, and a row asked for in between reads empty.

#include <string>

#include "ByteRowModel.h"

struct PresetList;

class PresetItems final : public ByteRowModel {
    Q_OBJECT
public:
    PresetItems(const PresetList& preset, QObject* parent);

    // Takes in the store's list as it now is.
    void reload();

    int count() const override;
    const std::string& entry(int row) const override;

private:
    const PresetList& m_preset;
    int m_count = 1;
};

// Must not build: the rules of both windows are plain C++, so Qt is not found.
#include <QString>

#include "PaletteSession.h"
#include "PresetEditing.h"

int main()
{
    return QString().size();
}

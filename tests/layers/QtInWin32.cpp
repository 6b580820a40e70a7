// Must not build: the Win32 front end is built without Qt.
#include <QString>

#include "WideText.h"

int main()
{
    return QString().size();
}

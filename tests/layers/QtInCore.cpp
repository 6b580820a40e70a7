// Must not build: the file formats are plain C++, so Qt is not found.
#include <QString>

#include "ExchangeFile.h"

int main()
{
    return QString().size();
}

// Must not build: the store stands below the operating system layer.
#include "LineFile.h"
#include "Unit2z.h"

int main()
{
    return FileExists(ExeDir) ? 1 : 0;
}

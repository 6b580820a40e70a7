// Must not build: the Qt front end sees none of the Win32 one's headers.
#include "QtText.h"
#include "WideText.h"

int main()
{
    return ToQString({}).size();
}

// Must not build: the Qt front end sees none of the Win32 one's headers.
#include "WideText.h"

#include "QtText.h"

int main()
{
    return ToQString({}).size();
}

// Must not build: the settings dialog stands below the palette that opens it.
#include "Unit1z.h"
#include "Unit3z.h"

int main()
{
    return Form1 != nullptr ? 1 : 0;
}

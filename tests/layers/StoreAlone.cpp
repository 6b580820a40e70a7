// Builds: the store is found through the store's own target.
#include "Unit2z.h"

int main()
{
    ClearPresets();
    return ScreenType;
}

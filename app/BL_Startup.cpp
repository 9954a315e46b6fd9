#include "BL_Startup.h"

namespace brenlow {

namespace {

bool Set(const char* Value) { return Value && *Value; }

} // namespace

TDisplayChoice ChooseDisplay(const char* Platform, const char* Display, const char* WaylandDisplay)
{
    if (Set(Platform))
        return TDisplayChoice::dcAsGiven;
    if (Set(WaylandDisplay))
        return Set(Display) ? TDisplayChoice::dcX11 : TDisplayChoice::dcAsGiven;
    return Set(Display) ? TDisplayChoice::dcAsGiven : TDisplayChoice::dcNone;
}

} // namespace brenlow

#include "SingleInstance.h"

#include <map>

#include "XConnection.h"

namespace platform {

namespace {

using x11::Connection;
using x11::Take;

// Looks for an owner and takes the selection in one step: no other client's
// request runs while the server is grabbed.
InstanceClaim claimSelection(xcb_atom_t selection)
{
    xcb_connection_t* c = Connection().get();
    const xcb_window_t owner = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, owner, Connection().root(), -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
        XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_grab_server(c);
    const auto before = Take(xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr));
    const bool free = before && before->owner == XCB_WINDOW_NONE;
    if (free)
        xcb_set_selection_owner(c, owner, selection, XCB_CURRENT_TIME);
    xcb_ungrab_server(c);
    const auto after = Take(xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr));
    if (free && after && after->owner == owner)
        return InstanceClaim::Won;
    xcb_destroy_window(c, owner);
    xcb_flush(c);
    return before && after ? InstanceClaim::Lost : InstanceClaim::Unavailable;
}

} // namespace

InstanceClaim ClaimInstance(const std::string& name)
{
    static std::map<std::string, InstanceClaim> claims;
    if (const auto known = claims.find(name); known != claims.end())
        return known->second;
    if (!Connection().ok())
        return InstanceClaim::Unavailable;
    const xcb_atom_t selection = Connection().internAtom(InstanceObjectName(name));
    const InstanceClaim claim = selection == XCB_ATOM_NONE ? InstanceClaim::Unavailable : claimSelection(selection);
    claims.emplace(name, claim);
    return claim;
}

} // namespace platform

#include "SingleInstance.h"

#include <map>
#include <thread>

#include "XConnection.h"

namespace platform {

namespace {

using x11::Connection;
using x11::Take;

constexpr std::chrono::milliseconds kOwnerPoll { 5 };

// A claim this process made: the selection, and the window that owns it
// while it is held. An ending copy marks its window with the ending atom.
struct Claim {
    InstanceClaim claim = InstanceClaim::Unavailable;
    xcb_window_t owner = XCB_WINDOW_NONE;
    xcb_atom_t ending = XCB_ATOM_NONE;
};

std::map<std::string, Claim>& claims()
{
    static std::map<std::string, Claim> made;
    return made;
}

xcb_window_t ownerOf(xcb_atom_t selection)
{
    xcb_connection_t* c = Connection().get();
    const auto answer = Take(xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr));
    return answer ? answer->owner : xcb_window_t { XCB_WINDOW_NONE };
}

bool isEnding(xcb_window_t owner, xcb_atom_t ending)
{
    const auto mark = x11::Property(owner, ending, XCB_ATOM_CARDINAL, 1);
    return mark && mark->type == XCB_ATOM_CARDINAL;
}

// Looks for an owner and takes the selection in one step: no other client's
// request runs while the server is grabbed. The owner found, if any.
InstanceClaim claimSelection(xcb_atom_t selection, xcb_window_t owner, xcb_window_t& holder)
{
    xcb_connection_t* c = Connection().get();
    xcb_grab_server(c);
    const auto before = Take(xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr));
    const bool free = before && before->owner == XCB_WINDOW_NONE;
    if (free)
        xcb_set_selection_owner(c, owner, selection, XCB_CURRENT_TIME);
    xcb_ungrab_server(c);
    const auto after = Take(xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr));
    holder = before ? before->owner : xcb_window_t { XCB_WINDOW_NONE };
    if (free && after && after->owner == owner)
        return InstanceClaim::Won;
    return before && after ? InstanceClaim::Lost : InstanceClaim::Unavailable;
}

// A copy that is ending still holds the name until its process is gone.
InstanceClaim claimWaiting(xcb_atom_t selection, xcb_atom_t ending, xcb_window_t owner)
{
    const auto deadline = std::chrono::steady_clock::now() + kEndWait;
    xcb_window_t holder = XCB_WINDOW_NONE;
    InstanceClaim claim = claimSelection(selection, owner, holder);
    if (claim != InstanceClaim::Lost || ending == XCB_ATOM_NONE || !isEnding(holder, ending))
        return claim;
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kOwnerPoll);
        const xcb_window_t now = ownerOf(selection);
        if (now == XCB_WINDOW_NONE)
            return claimSelection(selection, owner, holder);
        if (now != holder)
            return InstanceClaim::Lost; // another copy came first
    }
    return InstanceClaim::Lost;
}

} // namespace

InstanceClaim ClaimInstance(const std::string& name)
{
    if (const auto known = claims().find(name); known != claims().end())
        return known->second.claim;
    Claim made;
    const xcb_atom_t selection
        = Connection().ok() ? Connection().internAtom(InstanceObjectName(name)) : xcb_atom_t { XCB_ATOM_NONE };
    if (selection != XCB_ATOM_NONE) {
        xcb_connection_t* c = Connection().get();
        made.ending = Connection().internAtom(InstanceObjectName(name) + "_ENDING");
        made.owner = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, made.owner, Connection().root(), -1, -1, 1, 1, 0,
            XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        made.claim = claimWaiting(selection, made.ending, made.owner);
        if (made.claim != InstanceClaim::Won) {
            xcb_destroy_window(c, made.owner);
            xcb_flush(c);
        }
    }
    claims().emplace(name, made);
    return made.claim;
}

// One request without a reply, so that it never waits on the server, which
// may be gone already.
void AnnounceEnd(const std::string& name)
{
    const auto known = claims().find(name);
    if (known == claims().end() || known->second.claim != InstanceClaim::Won || known->second.ending == XCB_ATOM_NONE)
        return;
    xcb_connection_t* c = Connection().get();
    const uint32_t mark = 1;
    xcb_change_property(
        c, XCB_PROP_MODE_REPLACE, known->second.owner, known->second.ending, XCB_ATOM_CARDINAL, 32, 1, &mark);
    xcb_flush(c);
}

} // namespace platform

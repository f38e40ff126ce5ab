// The event announcement the model figure shows: fetched once when the module
// loads, from the endpoint in the module global `url`.
#pragma once

#include "common/module_home.hpp"

namespace scaffview {

// How long the load waits for the announcement reply, in seconds.
inline constexpr double kAnnouncementWait = 2.0;

// Asks the endpoint with the module's `_post` and sets the globals `_Event`
// and `_EventLink` from the reply; any failure, an unsuccessful status
// included, sets the fallback texts instead. Never raises an Exception.
void fetch_announcement(const qv::ModuleHome &home);

}  // namespace scaffview

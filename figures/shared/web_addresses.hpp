// The web addresses the figures use. The project has no web presence yet, so
// these name a reserved domain that never resolves; whoever publishes the
// package sets the real addresses here, in this one place.
#pragma once

namespace figures {

// The product page: the title anchor and the link over the logo point here.
inline constexpr const char *kProductPage = "https://quorvane.invalid/";

// The event page shown when no announcement could be fetched.
inline constexpr const char *kFallbackEventPage = "https://quorvane.invalid/events/";

// The endpoint asked for the current event announcement when the model-figure
// module loads.
inline constexpr const char *kAnnouncementEndpoint = "https://quorvane.invalid/announcement";

}  // namespace figures

#pragma once

namespace torvik {

struct PreferenceFile {};

} // namespace torvik

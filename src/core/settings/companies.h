#pragma once

namespace torvik {

struct Companies {};

} // namespace torvik

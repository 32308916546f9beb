#pragma once

namespace torvik {

struct Settings {};

} // namespace torvik

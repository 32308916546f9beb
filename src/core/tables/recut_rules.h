#pragma once

namespace torvik {

struct RecutRules {};

} // namespace torvik

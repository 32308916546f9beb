#pragma once

namespace torvik {

struct MacroTable {};

} // namespace torvik

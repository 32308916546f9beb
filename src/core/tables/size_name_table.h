#pragma once

namespace torvik {

struct SizeNameTable {};

} // namespace torvik

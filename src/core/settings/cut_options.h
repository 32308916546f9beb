#pragma once

namespace torvik {

struct CutOptions {};

} // namespace torvik

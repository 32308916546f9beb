#pragma once

namespace torvik {

struct MaterialTable {};

} // namespace torvik

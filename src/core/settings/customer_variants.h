#pragma once

namespace torvik {

struct CustomerVariants {};

} // namespace torvik

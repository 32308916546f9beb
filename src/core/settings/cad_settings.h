#pragma once

namespace torvik {

struct CadSettings {};

} // namespace torvik

/*
 * Installs before loading, because the load reads what the installation put on the disk.
 */
#include "support/starter_shop.h"

#include "core/install/load_shop.h"
#include "core/install/starter_installation.h"

namespace torvik {

TestWorkstation::TestWorkstation() {
    installOnFirstStart(disk);
    loadShop(workstation);
}

Shop starterShop() {
    return TestWorkstation().shop;
}

} // namespace torvik

#include "platform/sys/build_identity.h"

namespace kelda {

const int PlatformBuild = 1;

} // namespace kelda

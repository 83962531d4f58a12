#pragma once
// Registers every bank module of the component under its class name. The library's load calls it once;
// further calls do nothing.

namespace kelda {

void RegistrarModulosBanco();

} // namespace kelda

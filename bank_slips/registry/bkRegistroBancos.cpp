/*
 * Registers each bank module included above with the component's class registry, through one
 * RegistrarClasseBanco instantiation per bank class. A function-local static flag limits the work
 * to the first call in a process, and later calls return at once. Callers such as the benchmarks
 * can therefore call it before every use of a bank code without registering anything twice.
 */
#include "bank_slips/registry/bkRegistroBancos.h"

#include "bank_slips/banks/bkCob001.h"
#include "bank_slips/banks/bkCob004.h"
#include "bank_slips/banks/bkCob021.h"
#include "bank_slips/banks/bkCob033.h"
#include "bank_slips/banks/bkCob104.h"
#include "bank_slips/banks/bkCob212.h"
#include "bank_slips/banks/bkCob224.h"
#include "bank_slips/banks/bkCob237.h"
#include "bank_slips/banks/bkCob246.h"
#include "bank_slips/banks/bkCob275.h"
#include "bank_slips/banks/bkCob329.h"
#include "bank_slips/banks/bkCob341.h"
#include "bank_slips/banks/bkCob347.h"
#include "bank_slips/banks/bkCob356.h"
#include "bank_slips/banks/bkCob399.h"
#include "bank_slips/banks/bkCob409.h"
#include "bank_slips/banks/bkCob422.h"
#include "bank_slips/banks/bkCob453.h"
#include "bank_slips/banks/bkCob457.h"
#include "bank_slips/banks/bkCob479.h"
#include "bank_slips/banks/bkCob604.h"
#include "bank_slips/banks/bkCob643.h"
#include "bank_slips/banks/bkCob653.h"
#include "bank_slips/banks/bkCob707.h"
#include "bank_slips/banks/bkCob745.h"
#include "bank_slips/banks/bkCob748.h"
#include "bank_slips/banks/bkCob756.h"

namespace kelda {

void RegistrarModulosBanco() {
  static bool registrados = false;
  if (registrados)
    return;
  // The flag is set before any registration, so a registration that comes back into this function
  // returns at once instead of recursing.
  registrados = true;
  // There is one call per included bank header, and they are not in bank-code order. A bank added
  // to the includes is registered by this function only once its own call is added here.
  RegistrarClasseBanco<TbkBanco707>();
  RegistrarClasseBanco<TbkBanco237>();
  RegistrarClasseBanco<TbkBanco001>();
  RegistrarClasseBanco<TbkBanco004>();
  RegistrarClasseBanco<TbkBanco275>();
  RegistrarClasseBanco<TbkBanco356>();
  RegistrarClasseBanco<TbkBanco033>();
  RegistrarClasseBanco<TbkBanco341>();
  RegistrarClasseBanco<TbkBanco453>();
  RegistrarClasseBanco<TbkBanco422>();
  RegistrarClasseBanco<TbkBanco399>();
  RegistrarClasseBanco<TbkBanco479>();
  RegistrarClasseBanco<TbkBanco409>();
  RegistrarClasseBanco<TbkBanco347>();
  RegistrarClasseBanco<TbkBanco653>();
  RegistrarClasseBanco<TbkBanco745>();
  RegistrarClasseBanco<TbkBanco748>();
  RegistrarClasseBanco<TbkBanco756>();
  RegistrarClasseBanco<TbkBanco104>();
  RegistrarClasseBanco<TbkBanco246>();
  RegistrarClasseBanco<TbkBanco212>();
  RegistrarClasseBanco<TbkBanco643>();
  RegistrarClasseBanco<TbkBanco224>();
  RegistrarClasseBanco<TbkBanco021>();
  RegistrarClasseBanco<TbkBanco604>();
  RegistrarClasseBanco<TbkBanco329>();
  RegistrarClasseBanco<TbkBanco457>();
}

} // namespace kelda

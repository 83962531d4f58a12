/*
 * Registers, through RegistrarClasseBanco, the twenty-seven bank classes whose headers are
 * included above, one call each. A function-local static flag turns every call after the first
 * into a no-op.
 */
#include "bank_slips/bkRegistroBancos.h"

#include "bank_slips/bkCob001.h"
#include "bank_slips/bkCob004.h"
#include "bank_slips/bkCob021.h"
#include "bank_slips/bkCob033.h"
#include "bank_slips/bkCob104.h"
#include "bank_slips/bkCob212.h"
#include "bank_slips/bkCob224.h"
#include "bank_slips/bkCob237.h"
#include "bank_slips/bkCob246.h"
#include "bank_slips/bkCob275.h"
#include "bank_slips/bkCob329.h"
#include "bank_slips/bkCob341.h"
#include "bank_slips/bkCob347.h"
#include "bank_slips/bkCob356.h"
#include "bank_slips/bkCob399.h"
#include "bank_slips/bkCob409.h"
#include "bank_slips/bkCob422.h"
#include "bank_slips/bkCob453.h"
#include "bank_slips/bkCob457.h"
#include "bank_slips/bkCob479.h"
#include "bank_slips/bkCob604.h"
#include "bank_slips/bkCob643.h"
#include "bank_slips/bkCob653.h"
#include "bank_slips/bkCob707.h"
#include "bank_slips/bkCob745.h"
#include "bank_slips/bkCob748.h"
#include "bank_slips/bkCob756.h"

namespace kelda {

// May be called more than once: only the first call reaches the registrations, so no class is
// registered twice in one run.
void RegistrarModulosBanco() {
  // Static, so its value survives between calls; it starts false and is set on the first call.
  static bool registrados = false;
  if (registrados)
    return;
  // Set before the registrations rather than after them, so a call made while they run returns at
  // once instead of registering the classes again.
  registrados = true;
  // Each call instantiates the template for one class; the list holds one entry per included
  // header.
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

/*
 * Makes the message box and its two concrete buttons known to the kind registry.
 */
#include "text/TextKinds.h"

#include "core/KindRegistry.h"
#include "text/MessageBox.h"
#include "text/MessageBoxCancel.h"
#include "text/MessageBoxOk.h"

namespace nubo {

void RegisterTextKinds(KindRegistry& r) {
  r.Add<MessageBox>();
  r.Add<MessageBoxOk>();
  r.Add<MessageBoxCancel>();
}

}  // namespace nubo

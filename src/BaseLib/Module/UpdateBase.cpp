/*
 * Supplies the default life cycle; an OnInitialize override must enable the object itself.
 */
#include "BaseLib/Module/UpdateBase.h"

namespace BaseLib {

void UpdateBase::Dispose() {
    OnDispose();
    m_enabled = false;
}

void UpdateBase::OnInitialize() { m_enabled = true; }

void UpdateBase::OnDispose() {}

}  // namespace BaseLib

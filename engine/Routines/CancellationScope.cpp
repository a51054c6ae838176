/*
 * Ties a root list to the scheduler's registry for the scope's lifetime, cancelling its routines
 * before the list is unregistered and destroyed.
 */
#include "engine/Routines/CancellationScope.h"

namespace engine {

CancellationScope::CancellationScope() { detail::RegisterRootList(m_list); }

CancellationScope::~CancellationScope() {
    detail::CancelRootList(m_list);
    detail::UnregisterRootList(m_list);
}

void CancellationScope::Cancel() { detail::CancelRootList(m_list); }

void CancellationScope::Renew() {
    detail::CancelRootList(m_list);
    m_list.cancelled = false;
}

}  // namespace engine

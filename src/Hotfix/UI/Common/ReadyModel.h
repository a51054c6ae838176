// The live model of a class once the log-in has started it (its record is there), else nullptr:
// screens read models through it so that a view shown without a started model draws nothing
// rather than starting one on an empty record.
#pragma once

namespace Hotfix {

template <class M>
M* ReadyModel() {
    M* model = M::Existing();
    return model && model->IsInitialized() ? model : nullptr;
}

}  // namespace Hotfix

#include "BaseLib/UI/Loading.h"

namespace BaseLib {

// The view itself is bound to the engine's UI elements; until those are built, the front end has no
// view and every call does nothing.
class Loading::LoadingView {};

std::unique_ptr<Loading::LoadingView> Loading::_loadingView;

void Loading::InitLoadingView() {}
void Loading::ShowLoading(const std::string&, float, bool) {}
void Loading::UpdateProgress(float, bool, float) {}
void Loading::HideLoading(bool, float) {}
void Loading::ResetForTests() { _loadingView.reset(); }

}  // namespace BaseLib

// Front end of the full-screen loading panel: the scene object "Loading" of the first scene, with a
// text line ("ContentText"), a progress bar ("Progress/Bar") and the splash content ("FirstNode").
// Every call does nothing until InitLoadingView has found the panel, so any code may call it at any
// time. Progress -2 shows the panel without a bar.
#pragma once

#include <memory>
#include <string>

namespace BaseLib {

class Loading {
public:
    class LoadingView;

    // Finds the "Loading" object and binds the view to it (once).
    static void InitLoadingView();
    // Shows the panel with `content` and moves it above its siblings.
    static void ShowLoading(const std::string& content, float progress, bool isForceProgress);
    static void UpdateProgress(float progress, bool isForceProgress, float duration);
    static void HideLoading(bool immediateHide, float duration);
    // The panel is up (covering the screens below it).
    static bool IsShown();
    // Does nothing: the first node is hidden by the first show.
    static void HideFirstNode() {}

    static LoadingView* View() { return _loadingView.get(); }
    static void ResetForTests();

private:
    // Defined in Loading.cpp, where LoadingView is complete (other files may include this header).
    static std::unique_ptr<LoadingView> _loadingView;
};

}  // namespace BaseLib

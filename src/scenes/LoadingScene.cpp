/*
 * Builds the loading screen in code: a camera, the run objects, then one canvas whose progress bar
 * is handed to LoadWaiting.
 */
#include "scenes/LoadingScene.h"

#include "meta/LoadWaiting.h"
#include "platform/render/Camera.h"
#include "scenes/RunObjects.h"
#include "scenes/UiBuild.h"

namespace gt {

void BuildLoadingScene(Scene& scene) {
    SceneObject* camObj = scene.CreateObject("Main Camera");
    camObj->SetLocalPosition({0, 0, -10});
    camObj->AddComponent<Camera>()->orthographicSize = 5;
    CreateRunObjects();

    SceneObject* canvas = ui::MakeCanvas("Canvas", 0);
    UIImage* bg = ui::MakeImage("Background", canvas, "bg_home", {0, 0}, {480, 800});
    bg->raycastTarget = false;
    ui::MakeImage("Logo", canvas, "logo", {0, 170}, {320, 160})->raycastTarget = false;
    ui::MakeText("Title", canvas, "Gleamtide", 58, {0, 60}, {440, 80});
    ui::MakeImage("BarBack", canvas, "bar_back", {0, -250}, {340, 44});
    // Shares the back's centre but is 8 units smaller each way, so a rim of (340 - 332) / 2 = 4
    // units shows all round.
    UIImage* fill = ui::MakeImage("BarFill", canvas, "bar_fill", {0, -250}, {332, 36});
    fill->type = UIImage::Type::Filled;
    fill->fillMethod = UIImage::FillMethod::Horizontal;
    // Empty at the start; this builder never advances it, so LoadWaiting needs the image through
    // loadbar.
    fill->fillAmount = 0;
    ui::MakeText("Loading", canvas, "Loading...", 26, {0, -300}, {300, 40});
    canvas->AddComponent<LoadWaiting>()->loadbar = fill;
}

}  // namespace gt

#pragma once
// The menus headless: loading, home and map scenes on the in-memory store, tapped and
// dragged like a finger through the pointer.
#include <string>

#include "BoardFixture.h"
#include "meta/ButtonActionController.h"
#include "meta/CameraMovement.h"
#include "meta/DataLoader.h"
#include "meta/Map.h"
#include "platform/audio/Mixer.h"
#include "platform/device/Application.h"
#include "platform/device/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/res/Settings.h"
#include "platform/store/Prefs.h"

namespace gt::test {

class MenuTest : public BoardTest {
protected:
    // The map's entry sequence waits 0.3 s twice before the buttons stand.
    static constexpr int kMapReady = 40;
    static constexpr int kPopUpTween = 61;

    void SetUp() override {
        BoardTest::SetUp();
        CameraMovement::StarPointMoveIndex = -1;
        DataLoader::MyData.clear();
        Application::ResetForTests();
        Settings::Set("privacy_url", "https://gleamtide.example/privacy");
        Settings::Set("more_games_url", "https://gleamtide.example/games");
        Settings::Set("app_identifier", "com.gleamtide.game");
    }

    void Open(const std::string& scene, int frames) {
        SceneManager::LoadScene(scene);
        Step(frames);
    }
    void OpenMap() { Open("MapScene", kMapReady); }

    void Tap(Vec2 screen) {
        input.PushDown(screen);
        Step();
        input.PushUp(screen);
        Step();
    }
    static Vec2 CentreOf(const std::string& name) {
        SceneObject* obj = FindObject(name);
        EXPECT_NE(obj, nullptr) << name;
        if (!obj) return {};
        const Rect r = obj->GetComponent<RectTransform>()->ScreenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    void TapUi(const std::string& name) { Tap(CentreOf(name)); }

    static SceneObject* ButtonOf(int level) {
        return DataLoader::Data->listmap[static_cast<size_t>(level - 1)].Get();
    }
    static Vec2 ScreenOfButton(int level) {
        return Camera::Main()->WorldToScreenPoint(ButtonOf(level)->Position()).xy();
    }
    static std::string SpriteOf(SceneObject* obj) {
        const auto* r = obj->GetComponent<SpriteRenderer>();
        return r && r->sprite ? r->sprite->name : "";
    }
    static std::string FaceOf(int level) { return SpriteOf(ButtonOf(level)->Child(Map::kFace)); }
    static std::string StarOf(int level, int k) {
        return SpriteOf(ButtonOf(level)->Child(Map::kFirstStar + k));
    }
    static float CameraY() { return Camera::Main()->Owner().Position().y; }
    static CameraMovement& Cam() { return *CameraMovement::mcamera; }
    static std::string PopUpText(int child) {
        return Cam().PopUp->Child(child)->GetComponent<UIText>()->text;
    }
    Mixer& Mix() { return engine.GetMixer(); }
};

// Screens of other shapes: the next scene takes the shape a test asks for, and every test
// ends on the reference screen again.
class PhoneShapeTest : public MenuTest {
protected:
    void TearDown() override {
        Screen::SetWindowSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
        Screen::AdoptWindowShape();
        MenuTest::TearDown();
    }
    // A phone of that size: the next scene takes its shape.
    static void UseScreen(int w, int h) {
        Screen::SetWindowSize(w, h);
        Screen::AdoptWindowShape();
    }
};

}  // namespace gt::test

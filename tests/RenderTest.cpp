// Drawing: draw order, the software renderer's pixels (screenshots, blending, flips,
// nine-slices, fills, letterboxing), text rasterising and wrapping, and the sprite library.
#include <SDL.h>

#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "platform/core/Log.h"
#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Painter.h"
#include "platform/render/PngFile.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/render/TextMesh.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/UIImage.h"
#include "platform/render/ui/UIText.h"
#include "platform/res/Resources.h"

namespace gt::test {
namespace {

// Builds small scenes, draws them without a window and checks what comes out. Draw order is read
// as a list of names from the engine's null renderer; colours are read back from the pixel surface
// of an offscreen software renderer, or from a saved PNG. The fixture supplies the camera and
// helpers that add sprites, canvases and images, and the pixel tests pair PixelAt with a sample
// point worked out by hand from the 480 × 800 view. The text tests also call the painter and font
// layers directly. The sprite library, resource roots, screen size and font cache are static, so
// they outlast a single test.
struct Rgba {
    int r, g, b, a;
};

// Steps down y rows by the pitch, which may include padding, then across x pixels, so 3-byte and
// 4-byte surfaces both work. The coordinates must lie inside the surface, as there is no bounds
// check. Row 0 is the top. Without an alpha channel SDL reports a as 255.
Rgba PixelAt(SDL_Surface* s, int x, int y) {
    const int bytes = s->format->BytesPerPixel;
    Uint32 pixel = 0;  // the bytes of one pixel, as SDL reads them on a little-endian machine
    SDL_memcpy(&pixel, static_cast<const Uint8*>(s->pixels) + y * s->pitch + bytes * x, bytes);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(pixel, s->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

// Alpha is not compared, so the a in the wanted colour is only there to fill the struct. The
// tolerance, in steps of 0 to 255, absorbs rounding in blending and filtering.
void ExpectColour(Rgba got, Rgba want, const std::string& where, int tolerance = 3) {
    EXPECT_NEAR(got.r, want.r, tolerance) << where;
    EXPECT_NEAR(got.g, want.g, tolerance) << where;
    EXPECT_NEAR(got.b, want.b, tolerance) << where;
}

constexpr Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};
constexpr Rgba kBackground{10, 20, 30, 255};

// A camera at the origin seeing 10 units of height: 80 pixels a unit on the 480 × 800 view.
class RenderTest : public EngineTest {
protected:
    // orthographicSize is half the visible height, so 5 gives the 10 units. The camera sits at z
    // -10 and looks towards larger z, which makes a sprite at -1 nearer than one at 0. The odd
    // background colour tells cleared pixels apart from the black of the letterbox bars.
    void SetUp() override {
        SceneObject* cam = scene.CreateObject("Camera");
        cam->SetLocalPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = Color::RGB(10, 20, 30);
    }
    // Sprites are kept by name in static storage; clearing them stops "test/halves" or a sprite
    // loaded from a temporary folder from reaching the next test.
    void TearDown() override { Sprites::Clear(); }

    // The position is local: under a parent at z -2, a sprite at z 0 ends up at world z -2.
    SpriteRenderer* AddSprite(const std::string& name, Vec3 at, Color colour, int order = 0,
                              SceneObject* parent = nullptr) {
        SceneObject* obj = scene.CreateObject(name, parent);
        obj->SetLocalPosition(at);
        auto* r = obj->AddComponent<SpriteRenderer>();
        r->sprite = Sprites::Get("builtin/white");  // one unit square
        r->color = colour;
        r->sortingOrder = order;
        return r;
    }
    std::vector<std::string> Drawn() {
        // The cast is unchecked and relies on the fixture's engine being headless, which gives it
        // a NullRenderer.
        auto* null = static_cast<NullRenderer*>(engine.GetRenderer());
        null->Render(scene);  // the frame loop itself draws nothing headless
        return null->DrawnNames();
    }
    SceneObject* AddCanvas(const std::string& name, int sortOrder) {
        SceneObject* obj = scene.CreateObject(name);
        obj->AddComponent<Canvas>()->sortOrder = sortOrder;
        return obj;
    }
    // With the anchor at {0, 0} the centre is measured from the parent's corner, not its middle.
    // Directly under a canvas, {240, 400} is therefore the middle of the view, and a size of {200,
    // 100} there spans 140..340 across and 350..450 down.
    UIImage* AddImage(const std::string& name, SceneObject* parent, Vec2 centre, Vec2 size) {
        SceneObject* obj = scene.CreateObject(name, parent);
        auto* rt = obj->AddComponent<RectTransform>();
        rt->size = size;
        rt->anchor = {0, 0};
        obj->SetLocalPosition(centre);
        return obj->AddComponent<UIImage>();
    }

    // Borrowed from the scene, which owns the object; it must not be used once that object is
    // destroyed.
    Camera* camera = nullptr;
};

// Each key decides only where the one before it ties. E has order -1 and goes first. A, D and
// Label share order 0 and z 0, so they keep creation order; C at z -1 and Child at -2 follow. B
// has order 1 and ends the world part although it is farther away than C and Child.
TEST_F(RenderTest, DrawOrderIsSortOrderThenDepthThenCreationThenCanvases) {
    AddSprite("A", {0, 0, 0}, Color::White());
    AddSprite("B", {0, 0, 0}, Color::White(), 1);
    AddSprite("C", {0, 0, -1}, Color::White());  // nearer: after A and D
    AddSprite("D", {0, 0, 0}, Color::White());
    AddSprite("E", {0, 0, 0}, Color::White(), -1);
    SceneObject* parent = scene.CreateObject("Parent");
    parent->SetLocalPosition({0, 0, -2});
    AddSprite("Child", {0, 0, 0}, Color::White(), 0, parent);  // world z -2: nearest
    // World text sorts together with the sprites: with default order and depth it lands among A
    // and D by creation, not in a pass of its own.
    SceneObject* label = scene.CreateObject("Label");
    label->AddComponent<TextMesh>()->text = "7";
    // Three ways to be invisible: an inactive object, a disabled component and an inactive
    // ancestor. None of the names may appear in the list.
    AddSprite("Hidden", {0, 0, 0}, Color::White())->Owner().SetActive(false);
    AddSprite("Disabled", {0, 0, 0}, Color::White())->SetEnabled(false);
    SceneObject* off = scene.CreateObject("Off");
    off->SetActive(false);
    AddSprite("UnderInactive", {0, 0, 0}, Color::White(), 5, off);

    // Front is created before Back, so only sortOrder can put Back's images first. Within a canvas
    // the tree is walked parent first, then its children, then the next sibling, which places
    // BackButton between BackPanel and BackLater.
    SceneObject* front = AddCanvas("Front", 5);
    AddImage("FrontImage", front, {10, 10}, {10, 10});
    SceneObject* back = AddCanvas("Back", 0);
    UIImage* panel = AddImage("BackPanel", back, {10, 10}, {10, 10});
    AddImage("BackButton", &panel->Owner(), {1, 1}, {5, 5});
    AddImage("BackLater", back, {10, 10}, {10, 10});
    Step();
    EXPECT_EQ(Drawn(),
              (std::vector<std::string>{"E", "A", "D", "Label", "C", "Child", "B", "BackPanel",
                                        "BackButton", "BackLater", "FrontImage"}));

    // Without a camera nothing of the world is drawn; canvases still are.
    scene.Destroy(&camera->Owner());
    Step();
    Step();
    EXPECT_EQ(Drawn(),
              (std::vector<std::string>{"BackPanel", "BackButton", "BackLater", "FrontImage"}));
}

TEST_F(RenderTest, ScreenshotIsA480x800PngWithTheSpriteColoursBlendedAndNoVideoStarted) {
    // Another test in the same process may already have started SDL video; the check that a
    // screenshot leaves it off means something only if it was off here.
    const bool videoBefore = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    AddSprite("Red", {1.5f, 2, 0}, Color::RGB(255, 0, 0));
    AddSprite("HalfBlue", {1.5f, 2.5f, -1}, Color(0, 0, 1, 0.5f));  // nearer, half over the red
    const auto path =
        (std::filesystem::temp_directory_path() / "gleamtide_render_shot.png").string();
    // Removes a picture left by an earlier run, which would otherwise let the test pass without a
    // new one being written.
    std::filesystem::remove(path);
    engine.RequestScreenshot(2, path);
    Step(2);
    if (!videoBefore) {
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    }

    std::string why;
    SDL_Surface* shot = PngFile::Load(path, &why);
    // Stops here on a failed load, since the lines below read through the pointer.
    ASSERT_NE(shot, nullptr) << why;
    EXPECT_EQ(shot->w, 480);
    EXPECT_EQ(shot->h, 800);
    // World (1.5, 2) is pixel (360, 240): red covers rows 200..280, the blue 160..240.
    ExpectColour(PixelAt(shot, 360, 260), kRed, "red sprite");
    // Half of blue plus half of what lies beneath: over red that is (128, 0, 128), over the
    // background (10, 20, 30) it is (5, 10, 143). The extra step of tolerance allows for alpha 0.5
    // not being exact in 8 bits.
    ExpectColour(PixelAt(shot, 360, 220), {128, 0, 128, 255}, "blue at half alpha over red", 4);
    ExpectColour(PixelAt(shot, 360, 180), {5, 10, 143, 255}, "blue at half alpha over background",
                 4);
    ExpectColour(PixelAt(shot, 100, 700), kBackground, "background");
    SDL_FreeSurface(shot);
    std::filesystem::remove(path);
}

// A 16 × 16 sprite, red on its left half and blue on its right, one unit square.
SpriteRef Halves() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 16; ++y) {
        // The pitch is in bytes and the row pointer counts 4-byte pixels, hence the division by 4.
        auto* row = static_cast<Uint32*>(s->pixels) + y * s->pitch / 4;
        for (int x = 0; x < 16; ++x)
            row[x] = SDL_MapRGBA(s->format, x < 8 ? 255 : 0, 0, x < 8 ? 0 : 255, 255);
    }
    // 16 pixels at 16 pixels per unit give the one unit square.
    return Sprites::Make("test/halves", s, 16);
}

// Flips and scale act in the sprite's own axes before it is turned, and positive angles turn
// anticlockwise. At 90 degrees the red left half goes to the bottom, giving BBRR; flipped first,
// red starts on the right and goes to the top, giving RRBB. A negative y scale changes nothing
// visible because the halves are the same from top to bottom.
TEST_F(RenderTest, RotationScaleAndFlipsTurnTheSpriteTheRightWay) {
    struct Case {
        const char* name;
        float rotation;
        Vec2 scale;
        bool flipX;
        const char* quadrants;  // top-left, top-right, bottom-left, bottom-right
    };
    const Case cases[] = {
        {"plain", 0, {1, 1}, false, "RBRB"},
        {"flipX", 0, {1, 1}, true, "BRBR"},
        {"negative x scale", 0, {-1, 1}, false, "BRBR"},
        {"negative y scale", 0, {1, -1}, false, "RBRB"},
        {"turned 90: the left half goes down", 90, {1, 1}, false, "BBRR"},
        {"turned 180", 180, {1, 1}, false, "BRBR"},
        {"turned -90", -90, {1, 1}, false, "RRBB"},
        {"turned 90 and flipped", 90, {1, 1}, true, "RRBB"},
        {"turned 90, negative x scale", 90, {-1, 1}, false, "RRBB"},
        {"turned 90, negative y scale", 90, {1, -1}, false, "BBRR"},
    };
    SpriteRenderer* r = AddSprite("S", {0, 0, 0}, Color::White());
    r->sprite = Halves();
    auto out = SdlRenderer::Offscreen(480, 800);
    for (const Case& c : cases) {
        r->flipX = c.flipX;
        r->Owner().SetLocalRotation(c.rotation);
        r->Owner().SetLocalScale({2 * c.scale.x, 2 * c.scale.y, 1});  // 160 px around (240, 400)
        out->Render(scene);
        // Each point is 40 px from the centre both ways, the middle of an 80 px quadrant, so
        // smoothing along the red and blue border cannot reach it. Pixel rows grow downwards, so y
        // 360 is the top pair, in the order of the quadrants string.
        const int at[4][2] = {{200, 360}, {280, 360}, {200, 440}, {280, 440}};
        for (int q = 0; q < 4; ++q) {
            ExpectColour(PixelAt(out->Pixels(), at[q][0], at[q][1]),
                         c.quadrants[q] == 'R' ? kRed : kBlue,
                         std::string(c.name) + ", quadrant " + std::to_string(q), 8);
        }
    }
}

// The view is the largest 480:800 rectangle that fits, centred. At 1600 × 800 the height limits it
// to 480 wide, leaving (1600 - 480) / 2 = 560 on the left; at 480 × 1000 the width limits it to
// 800 tall, leaving 100 above.
TEST_F(RenderTest, WindowIsLetterboxedToTheCameraAspect) {
    struct Case {
        int w, h;
        Rect view;
    };
    const Case cases[] = {{1600, 800, {560, 0, 480, 800}},  // wide: bars left and right
                          {480, 1000, {0, 100, 480, 800}},  // tall: bars above and below
                          {960, 1600, {0, 0, 960, 1600}}};  // twice the size: no bars
    AddSprite("Red", {0, 0, 0}, Color::RGB(255, 0, 0));
    for (const Case& c : cases) {
        // The window size is static state that the viewport is worked out from, so it is set
        // before the viewport is read and the frame drawn, and it matches the surface created
        // below.
        Screen::SetWindowSize(c.w, c.h);
        EXPECT_EQ(Screen::Viewport(), c.view);
        auto out = SdlRenderer::Offscreen(c.w, c.h);
        out->Render(scene);
        const std::string size = std::to_string(c.w) + "x" + std::to_string(c.h);
        const int cx = static_cast<int>(c.view.x + c.view.w / 2),
                  cy = static_cast<int>(c.view.y + c.view.h / 2);
        ExpectColour(PixelAt(out->Pixels(), cx, cy), kRed,
                     size + " sprite in the middle of the view");
        ExpectColour(
            PixelAt(out->Pixels(), static_cast<int>(c.view.x) + 3, static_cast<int>(c.view.y) + 3),
            kBackground, size + " view");
        // Bars are black, not the camera's background colour, which shows that the camera clears
        // its own view and not the whole window.
        if (c.view.x > 0)
            ExpectColour(PixelAt(out->Pixels(), 3, c.h / 2), kBlack, size + " left bar");
        if (c.view.y > 0)
            ExpectColour(PixelAt(out->Pixels(), c.w / 2, c.h - 3), kBlack, size + " bottom bar");
    }
}

TEST_F(RenderTest, NineSliceKeepsTheCornersAndStretchesTheMiddle) {
    // On black, the red channel alone tells how much of the white panel covers a pixel.
    camera->backgroundColor = Color::Black();
    SceneObject* canvas = AddCanvas("Canvas", 0);
    UIImage* img = AddImage("Panel", canvas, {240, 400}, {200, 100});  // pixels 140..340 × 350..450
    img->sprite = Sprites::Get("builtin/roundrect");
    auto out = SdlRenderer::Offscreen(480, 800);
    struct Case {
        UIImage::Type type;
        bool filledNearBottomEdge;  // 20 px in from the left, 3 px up from the bottom
    };
    // The point at (160, 446) separates the two types. Sliced, the corner keeps its own size and
    // the bottom edge is already straight 20 px in, so the point is filled. Simple, the corner is
    // stretched with the picture and its curve still leaves the point empty. The pixel at (141,
    // 448) lies outside the curve either way.
    for (const Case c : {Case{UIImage::Type::Sliced, true}, Case{UIImage::Type::Simple, false}}) {
        img->type = c.type;
        out->Render(scene);
        const std::string name = c.type == UIImage::Type::Sliced ? "sliced" : "simple";
        EXPECT_EQ(PixelAt(out->Pixels(), 141, 448).r, 0) << name << ": the corner stays round";
        EXPECT_EQ(PixelAt(out->Pixels(), 240, 400).r, 255) << name << ": the middle is filled";
        EXPECT_EQ(PixelAt(out->Pixels(), 160, 446).r > 200, c.filledNearBottomEdge) << name;
    }
}

TEST_F(RenderTest, NineSliceTooShortForItsBordersStretchesThatAxisWhole) {
    // The 32 px checker (8 px squares) with 12 px borders drawn 16 px tall: shrinking the
    // borders to fit would drop the middle rows and break the pattern where they join;
    // stretched whole, the height shows the four squares at 4 px each.
    camera->backgroundColor = Color::Black();
    SceneObject* canvas = AddCanvas("Canvas", 0);
    // An unknown name yields the library's checker fallback. It is shared, so the borders are set
    // on a copy and the library's own sprite stays as it was.
    auto sliced = std::make_shared<Sprite>(*Sprites::Get("no such sprite"));
    sliced->borderL = sliced->borderB = sliced->borderR = sliced->borderT = 12;
    UIImage* img = AddImage("Bar", canvas, {240, 400}, {160, 16});  // rows 392..407
    img->sprite = sliced;
    img->type = UIImage::Type::Sliced;
    auto out = SdlRenderer::Offscreen(480, 800);
    out->Render(scene);
    std::vector<int> reds;
    for (int y = 392; y < 408; ++y) reds.push_back(PixelAt(out->Pixels(), 160, y).r);
    // Without this, a pattern blurred into one flat colour would pass the loop below, where equal
    // rows are what is expected.
    ASSERT_NE(reds[0], reds[4]);
    // Rows come in bands of four that alternate: row 9 gives 9 / 4 = 2, which is even, so it must
    // match row 0; row 13 gives 3 and must match row 4.
    for (int y = 0; y < 16; ++y) EXPECT_EQ(reds[y], reds[(y / 4) % 2 ? 4 : 0]) << "row " << y;
}

TEST_F(RenderTest, NineSliceSqueezedInTheMiddleKeepsItsEdgesSharp) {
    // The 32 px checker (8 px squares) with 12 px borders drawn 26 px wide and at its
    // height: the middle column, 8 texels in 2 pixels, is drawn from the corners' copy of
    // the texture, so its squares stay as sharp up and down as theirs; a copy reduced for
    // the squeeze would blur them into a band.
    camera->backgroundColor = Color::Black();
    SceneObject* canvas = AddCanvas("Canvas", 0);
    auto sliced = std::make_shared<Sprite>(*Sprites::Get("no such sprite"));
    sliced->borderL = sliced->borderB = sliced->borderR = sliced->borderT = 12;
    UIImage* img = AddImage("Pill", canvas, {240, 400}, {26, 32});  // rows 384..415
    img->sprite = sliced;
    img->type = UIImage::Type::Sliced;
    auto out = SdlRenderer::Offscreen(480, 800);
    out->Render(scene);
    for (int y = 384; y < 416; ++y) {
        // The middle row of the 8 px square that y falls in: for y = 395, 11 / 8 * 8 = 8, so 384 +
        // 8 + 4 = 396. Comparing with it makes a square's first and last rows fail if they bleed
        // into the neighbour.
        const int centre = 384 + (y - 384) / 8 * 8 + 4;
        // The pill spans columns 227..252, and its 12 px borders leave 239 and 240 as the squeezed
        // middle, so column 240 tests that piece.
        EXPECT_EQ(PixelAt(out->Pixels(), 240, y).r, PixelAt(out->Pixels(), 240, centre).r)
            << "row " << y;
    }
}

TEST_F(RenderTest, NineSliceUnderAFractionalScaleHasNoSeams) {
    // A white sliced panel shrunk to 0.76 at a fractional place: its nine pieces must meet
    // on whole pixels, with no column or row of the black behind showing between them.
    camera->backgroundColor = Color::Black();
    SceneObject* canvas = AddCanvas("Canvas", 0);
    auto sliced = std::make_shared<Sprite>(*Sprites::Get("builtin/white"));
    sliced->borderL = sliced->borderB = sliced->borderR = sliced->borderT = 1;
    UIImage* img = AddImage("Panel", canvas, {240.37f, 400.61f}, {301, 203});
    img->sprite = sliced;
    img->type = UIImage::Type::Sliced;
    img->borderScale = 41;  // of its 4 texels, 1 a border: 41 px borders
    // The 41 px borders become 31.16 px and the panel about 229 × 154, so the joins fall between
    // whole pixels unless the renderer rounds shared edges the same way.
    img->Owner().SetLocalScale({0.76f, 0.76f, 1});
    auto out = SdlRenderer::Offscreen(480, 800);
    out->Render(scene);
    // This row crosses the two upright joins, near columns 157 and 324, and the column loop below
    // crosses the two level ones. Both ranges stay a few pixels inside the panel, so its soft
    // outer edge is not tested.
    for (int x = 130; x <= 350; ++x)
        EXPECT_EQ(PixelAt(out->Pixels(), x, 400).r, 255) << "column " << x;
    for (int y = 330; y <= 470; ++y)
        EXPECT_EQ(PixelAt(out->Pixels(), 240, y).r, 255) << "row " << y;
}

TEST_F(RenderTest, FillAmountRevealsThePartFromTheOrigin) {
    camera->backgroundColor = Color::Black();
    SceneObject* canvas = AddCanvas("Canvas", 0);
    UIImage* img = AddImage("Bar", canvas, {240, 400}, {200, 200});  // pixels 140..340 × 300..500
    // No sprite is set: an image without one still draws, as a plain block, and can be filled.
    img->type = UIImage::Type::Filled;
    struct Case {
        const char* name;
        UIImage::FillMethod method;
        // Its meaning depends on the method: 0 is left and 1 right for horizontal, 0 bottom and 1
        // top for vertical, and for radial 0 starts at the bottom and 2 at the top.
        int origin;
        float amount;
        const char* lit;  // at top-left, top-right, bottom-left, bottom-right (50 px in)
    };
    const Case cases[] = {
        {"horizontal from the left, a quarter", UIImage::FillMethod::Horizontal, 0, 0.25f, "X.X."},
        {"horizontal from the right, a quarter", UIImage::FillMethod::Horizontal, 1, 0.25f, ".X.X"},
        {"vertical from the bottom, a third", UIImage::FillMethod::Vertical, 0, 0.33f, "..XX"},
        {"vertical from the top, a third", UIImage::FillMethod::Vertical, 1, 0.33f, "XX.."},
        {"radial from the top, clockwise, a quarter", UIImage::FillMethod::Radial360, 2, 0.25f,
         ".X.."},
        {"radial from the top, clockwise, three quarters", UIImage::FillMethod::Radial360, 2, 0.75f,
         ".XXX"},
        {"radial from the bottom, clockwise, a half", UIImage::FillMethod::Radial360, 0, 0.5f,
         "X.X."},
        {"empty", UIImage::FillMethod::Horizontal, 0, 0, "...."},
        {"full", UIImage::FillMethod::Radial360, 0, 1, "XXXX"},
    };
    auto out = SdlRenderer::Offscreen(480, 800);
    for (const Case& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        out->Render(scene);
        // These points lie 20 px in from the bar's edges. A quarter from the left lights columns
        // 140..190, so 160 is lit and 320 is not; a third from the bottom lights about the last 66
        // rows, so 480 is lit and 320 is not. A clockwise half from the bottom sweeps the left
        // side, lighting both left points.
        const int at[4][2] = {{160, 320}, {320, 320}, {160, 480}, {320, 480}};
        for (int q = 0; q < 4; ++q) {
            EXPECT_EQ(PixelAt(out->Pixels(), at[q][0], at[q][1]).r > 128, c.lit[q] == 'X')
                << c.name << ", quadrant " << q;
        }
    }
}

// Records the lines a text draws.
class RecordingPainter : public Painter {
public:
    // The scale stands for device pixels per reference pixel, so a test can pose as a larger
    // window without having one.
    explicit RecordingPainter(float scale) : scale_(scale) {}
    struct Draw {
        // The height in real pixels of the rasterised line, which should grow with the scale,
        // while the local rectangle should not.
        int textureHeight;
        Rect local;
    };
    std::vector<Draw> draws;
    float PixelScale() const override { return scale_; }
    void DrawImage(const std::shared_ptr<Texture>& t, Rect, Rect local, const Transform2D&,
                   Color) override {
        draws.push_back({t->Height(), local});
    }
    // Left unrecorded: text drawn this way would leave draws empty and fail the count of one.
    void DrawPolygon(const std::shared_ptr<Texture>&, Rect, Rect, const Vec2*, int,
                     const Transform2D&, Color) override {}

private:
    float scale_;
};

TEST_F(RenderTest, TextIsRasterisedAtTheSizeItIsDrawn) {
    SceneObject* canvas = AddCanvas("Canvas", 0);
    SceneObject* obj = scene.CreateObject("Label", canvas);
    obj->AddComponent<RectTransform>()->size = {300, 60};
    auto* text = obj->AddComponent<UIText>();
    text->text = "Level 12";
    text->fontSize = 24;
    // Paint is called directly, so the rectangle a canvas would supply is made by hand: 300 × 60
    // around the origin.
    PaintContext ctx;
    ctx.rect = {-150, -30, 300, 60};
    RecordingPainter window(1), twice(2);
    text->Paint(window, ctx);
    text->Paint(twice, ctx);
    // These must stop the test, since the first element is read below.
    ASSERT_EQ(window.draws.size(), 1u);
    ASSERT_EQ(twice.draws.size(), 1u);
    // Twice the pixels, the same place in reference pixels.
    EXPECT_NEAR(twice.draws[0].textureHeight, 2 * window.draws[0].textureHeight, 2);
    EXPECT_NEAR(twice.draws[0].local.h, window.draws[0].local.h, 1);
    EXPECT_NEAR(twice.draws[0].local.w, window.draws[0].local.w, 2);

    // And it is smooth: the glyph edges have in-between alpha.
    camera->backgroundColor = Color::Black();
    auto out = SdlRenderer::Offscreen(480, 800);
    out->Render(scene);
    // Scans the label's 300 × 60 box in the middle of the view. Values from 20 to 230 count as
    // edge pixels and those above 250 as solid, with a gap between so that near-white is neither.
    // Text without smoothing would leave partial at 0.
    int full = 0, partial = 0;
    for (int y = 370; y < 430; ++y) {
        for (int x = 90; x < 390; ++x) {
            const int v = PixelAt(out->Pixels(), x, y).r;
            full += v > 250;
            partial += v > 20 && v < 230;
        }
    }
    EXPECT_GT(full, 50);
    EXPECT_GT(partial, 50);
}

TEST_F(RenderTest, WrappedLinesFitTheWidthAndKeepEveryWord) {
    const int px = 20;
    struct Case {
        std::string text;
        std::string fitsOneLine;  // the width is that of this text
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one two three", "one two", {"one two", "three"}},
        {"one two three", "one two three", {"one two three"}},
        {"first\nsecond line", "second line", {"first", "second line"}},
        {"abcdefghij", "abcde", {"abcde", "fghij"}},  // a word too long is cut between letters
        {"a  b", "a", {"a", "b"}},
        {"", "x", {""}},
    };
    for (const Case& c : cases) {
        std::vector<std::string_view> lines;
        // The limit is measured from a sample text, so the cases hold whatever the font's metrics.
        // The lines are views into c.text and are copied before comparing. Spaces at a break are
        // dropped, a newline forces a break, and empty text still gives one empty line.
        Font::Wrap(c.text, px, false, Font::Width(c.fitsOneLine, px, false), lines);
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), c.lines) << c.text;
    }
}

TEST_F(RenderTest, ChangingTextDoesNotPileUpTextures) {
    SceneObject* canvas = AddCanvas("Canvas", 0);
    SceneObject* obj = scene.CreateObject("Score", canvas);
    obj->AddComponent<RectTransform>()->size = {300, 60};
    auto* text = obj->AddComponent<UIText>();
    auto out = SdlRenderer::Offscreen(480, 800);
    // The font's cache is static and may already hold lines from other tests, so growth is
    // measured; the renderer is new and its count needs no baseline.
    const size_t before = Font::CachedLines();
    for (int i = 0; i < 600; ++i) {
        // 600 different strings, 1000 to 1599, each drawn once. Keeping them all would give 600
        // entries, so staying under 200 shows that old ones are dropped.
        text->text = std::to_string(1000 + i);
        out->Render(scene);
    }
    EXPECT_LT(Font::CachedLines() - before, 200u);
    EXPECT_LT(out->CachedTextures(), 200u);
}

TEST_F(RenderTest, SpritesLoadWithTheirSidecarAndAMissingOneIsReportedOnce) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "gleamtide_render_sprites";
    fs::create_directories(root / "Sprites");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(PngFile::Save(*s, (root / "Sprites/bar.png").string()));
    SDL_FreeSurface(s);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // sprite is loaded.
    std::ofstream((root / "Sprites/bar.txt").string()) << "ppu 20\npivot 0.25 0\nborder 1 2 3 4\n";
    // The roots are shared by the whole process. From the change to the restore there are only
    // EXPECT checks, which do not return early, so a failed one cannot leave the temporary root in
    // place.
    const auto oldRoots = Resources::Roots();
    Resources::SetRoots({root.string()});

    SpriteRef bar = Sprites::Get("bar");
    EXPECT_EQ(bar, Sprites::Get("bar"));  // loaded once, shared
    // 40 × 20 pixels at 20 per unit. The sidecar's border numbers are read in the order left,
    // bottom, right, top.
    EXPECT_EQ(bar->SizeInUnits(), (Vec2{2, 1}));
    EXPECT_EQ(bar->pivot, (Vec2{0.25f, 0}));
    EXPECT_EQ((std::vector<float>{bar->borderL, bar->borderB, bar->borderR, bar->borderT}),
              (std::vector<float>{1, 2, 3, 4}));

    // Two requests for the same missing name both return the shared fallback, yet just one log
    // line may mention it, so a sprite asked for every frame does not flood the log.
    LogCapture log;
    EXPECT_EQ(Sprites::Get("nope"), Sprites::Fallback());
    EXPECT_EQ(Sprites::Get("nope"), Sprites::Fallback());
    int errors = 0;
    for (const auto& line : log.Lines()) errors += line.find("nope") != std::string::npos;
    EXPECT_EQ(errors, 1);
    // The temporary root holds no such files, so these have to be made in code, and without
    // logging anything.
    for (const char* builtin : {"builtin/white", "builtin/circle", "builtin/roundrect"}) {
        EXPECT_NE(Sprites::Get(builtin), Sprites::Fallback()) << builtin;
    }
    EXPECT_FALSE(log.Contains("builtin"));

    Resources::SetRoots(oldRoots);
    fs::remove_all(root);
}

}  // namespace
}  // namespace gt::test

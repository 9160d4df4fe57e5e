/*
 * Opens the gallery and plays input on it. The gestures are made of Touch, Move and Lift, which
 * share `finger` and go through Send, so each of their events gets a frame.
 */
#include "support/gallery_test.h"

namespace engine {

GalleryTest::GalleryTest() {
    engine->screenSize = {1080, 1920};
    Spawn(R"(<Include src="Test/Gallery" name="Gallery"/>)");
    Step(3);
}

RectTransform& GalleryTest::Rect(std::string_view name) {
    return *Handle(Scene().FindNearest(name))->AsRect();
}

void GalleryTest::Send(Input::Posted event) {
    Use<Input>().Post(std::move(event));
    Step();
}

void GalleryTest::Hit(Key key) {
    Use<Input>().Post(Input::KeyDown{key});
    // Only Send steps, so press and release fall into the same frame.
    Send(Input::KeyUp{key});
}

void GalleryTest::Touch(std::string_view name) {
    finger = Rect(name).WorldBox().Center();
    Send(Input::PointerDown{finger});
}

void GalleryTest::Move(Vec2 by, int frames) {
    // Equal shares: {60, 0} over 6 frames moves 10 an event.
    for (int i = 0; i < frames; ++i) Send(Input::PointerMove{finger += by / static_cast<float>(frames)});
}

void GalleryTest::Tap(std::string_view name) {
    Touch(name);
    Lift();
}

void GalleryTest::Throw(std::string_view name, Vec2 by, int frames) {
    Touch(name);
    Move(by, frames);
    Lift();
}

void GalleryTest::Drag(std::string_view name, Vec2 by) {
    Touch(name);
    Move(by);
    // This rest is what sets a drag apart from Throw.
    Wait(0.2);
    Lift();
}

}  // namespace engine

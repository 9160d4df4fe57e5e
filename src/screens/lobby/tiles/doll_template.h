#pragma once

#include "engine/assets/texture.h"
#include "engine/core/component.h"
#include "frame/prelude.h"
#include "server/records/catalogue.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace morvelle {

/// One machine of the lobby's lists. A tap opens the screen that plays it.
class DollTemplate : public Component {
    COMPONENT(DollTemplate, Component)
public:
    DollItem data;
    Handle<Image> imgMain;
    Handle<Image> imgCoverMask;
    Handle<Text> txtName;
    Handle<Text> txtCost;
    Handle<Image> iconCost;
    Handle<Text> txtStock;
    Handle<Image> tagType;
    Handle<Node> gameObjMachineFlag;
    Handle<Image> imgMachineFlagBG;
    Handle<Image> imgMachineFlag;
    Handle<Text> txtMachineType;
    TexturePtr
        emptyTexture;  ///< Shown until the machine's picture arrives, and in its place if it never does.
    Handle<Button> button;

    /// Rows of a list are reused, so a row's tiles are wired again when it is first handed out.
    void Init();
    void FillData(const DollItem& item);
    void OnClickHandler();

    /// Opens the screen that plays the machine, by its kind.
    static void OpenMachine(const DollItem& machine);
    /// Whether one of the two play screens is up, so that a second tap opens no second one.
    static bool IsPlaying();

protected:
    void OnCreate() override;
    void OnDisable() override { StopAllRoutines(); }

private:
    void ShowPrice(const PriceText::Cost& cost);
    void ShowMachineFlag(int index, const std::string& label);
    void ShowTag();
    void ShowCoverMask();
};

}  // namespace morvelle

/*
 * Binds the ambient occlusion settings to controls and switches between two option panels that
 * share one place on the page. The method's index ties the parts together: it is the position in
 * the supported list, the stored setting and the number of the panel shown. Setup has to run
 * before ReadSettings or ShowMethodPanel, which use the controls it creates.
 */
#include "windows/settings/effects/AmbientOcclusionConfigPage.h"

#include "engine/render/SystemInfo.h"
#include "ui/elements/HorizontalSlider.h"
#include "ui/elements/Panel.h"
#include "ui/root/KorvanmereUI.h"

namespace km {

namespace {

constexpr float methodPanelWidth = 145.0f;
constexpr float methodPanelHeight = 40.0f;

} // namespace

// The order is fixed by the stored index: 0 is the scalable method, 1 the volumetric one. At
// shader level 45 both are listed, at 44 just the first.
std::vector<std::string> AmbientOcclusionConfigPage::GetSupportedMethods()
{
    std::vector<std::string> methods{"scalableAmbient"};
    if (SystemInfo::graphicsShaderLevel() >= volumetricShaderLevel)
        methods.emplace_back("multiScaleVolumetric");
    return methods;
}

void AmbientOcclusionConfigPage::Setup(Panel* parent)
{
    Vector2 position = BeginPage(parent);
    BindCheckbox(parent, "enable", position, KM_SETTING_REF(AmbientOcclusionEnable));
    BindChoices(parent, "method", GetSupportedMethods(), position, KM_SETTING_REF(AmbientOcclusionMethod),
                [this](int32_t method) { ShowMethodPanel(method); });
    BindTenths(parent, "intensity", 40, 0.0f, 4.0f, position, KM_SETTING_REF(AmbientOcclusionIntensity));

    // Both option panels lie directly below the intensity, one shown at a time.
    method0Panel = KorvanmereUI::AddPanel(Rect(position.x, position.y, methodPanelWidth, methodPanelHeight), parent);
    method1Panel = KorvanmereUI::AddPanel(Rect(position.x, position.y, methodPanelWidth, methodPanelHeight), parent);
    // Positions inside a panel start again at zero, separately for each panel.
    Vector2 inner0(0.0f, 0.0f);
    BindTenths(method0Panel.get(), "radius", 20, 0.0f, 2.0f, inner0, KM_SETTING_REF(AmbientOcclusionRadius));
    BindChoices(method0Panel.get(), "quality", {"lowest", "low", "medium", "high", "ultra"}, inner0,
                KM_SETTING_REF(AmbientOcclusionQuality));
    Vector2 inner1(0.0f, 0.0f);
    BindTenths(method1Panel.get(), "thickness", 100, 1.0f, 10.0f, inner1,
               KM_SETTING_REF(AmbientOcclusionThickness));
    ShowMethodPanel(0);
}

void AmbientOcclusionConfigPage::ShowMethodPanel(int32_t method)
{
    method0Panel->SetEnabled(method == 0);
    method1Panel->SetEnabled(method == 1);
}

// The base class reads the stored values first; the correction must follow it, or the stored
// method would be shown again.
void AmbientOcclusionConfigPage::ReadSettings()
{
    GameEffectConfigPage::ReadSettings();
    // A method the device lacks shows as the scalable one; the setting stays.
    if (SystemInfo::graphicsShaderLevel() < volumetricShaderLevel)
    {
        ReadingScope scope(*this);
        // The key must match the one given to BindChoices in Setup.
        Slider("method")->SetScrollIndex(0);
        ShowMethodPanel(0);
    }
}

// Method 0 is in the list on every device, and quality 2 is "medium".
void AmbientOcclusionConfigPage::SetDefaults()
{
    SettingsManager& settings = Settings();
    settings.SetAmbientOcclusionEnable(false);
    settings.SetAmbientOcclusionMethod(0);
    settings.SetAmbientOcclusionIntensity(1.2f);
    settings.SetAmbientOcclusionThickness(1.0f);
    settings.SetAmbientOcclusionRadius(0.3f);
    settings.SetAmbientOcclusionQuality(2);
}

} // namespace km

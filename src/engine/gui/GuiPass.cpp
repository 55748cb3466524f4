#include "engine/gui/GuiPass.h"

#include "engine/gui/Gui.h"
#include "engine/gui/GuiEvents.h"
#include "engine/gui/ImGuiLayer.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneRegistry.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace km {

namespace {

// The depth each component set last. Rebuilt in every layout event, so a
// freed component's entry does not outlive the frame it went in.
std::unordered_map<const Component*, int32_t>& Depths()
{
    static std::unordered_map<const Component*, int32_t> depths;
    return depths;
}

int32_t DepthOf(const Component* component)
{
    const auto& depths = Depths();
    auto it = depths.find(component);
    return it == depths.end() ? 0 : it->second;
}

void Deliver(const GuiEvent& event)
{
    SceneRegistry& registry = SceneRegistry::Get();
    std::vector<Component*> components = registry.DrawGuiComponents();
    if (event.type == GuiEventType::Layout)
        Depths().clear();
    if (event.type == GuiEventType::Repaint)
        std::stable_sort(components.begin(), components.end(),
                         [](const Component* a, const Component* b) { return DepthOf(a) > DepthOf(b); });
    Gui::BeginEvent(event);
    for (Component* component : components)
    {
        Gui::BeginCall(DepthOf(component));
        registry.InvokeDrawGui(*component, event);
        Depths()[component] = Gui::EndCall();
    }
    Gui::EndEvent();
}

} // namespace

void GuiPass::Run()
{
    ImGuiLayer::BeginFrame();
    for (const GuiEvent& event : GuiEvents::Take())
        Deliver(event);
    GuiEvent layout;
    layout.type = GuiEventType::Layout;
    Deliver(layout);
    Deliver(GuiEvent{});
    ImGuiLayer::EndFrame();
}

void GuiPass::Reset() { Depths().clear(); }

} // namespace km

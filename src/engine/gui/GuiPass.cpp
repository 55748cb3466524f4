#include "engine/gui/GuiPass.h"

#include "engine/gui/Gui.h"
#include "engine/gui/GuiEvents.h"
#include "engine/gui/ImGuiLayer.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneRegistry.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace km {

namespace {

// The GUI pass's buffers, reused from frame to frame so that a frame's pass
// allocates nothing once they have grown.
struct PassState
{
    // The depth each component set last, stamped with the layout event it
    // was set in: an entry of an older layout reads as depth 0, so a freed
    // component's depth never passes to a new one at its address.
    struct Depth
    {
        int32_t depth = 0;
        uint64_t layout = 0;
    };
    std::unordered_map<const Component*, Depth> depths;
    uint64_t layout = 1;
    std::vector<Component*> components;
    // Depth and registry position of each component, for the repaint order.
    std::vector<std::pair<int32_t, uint32_t>> order;
    std::vector<Component*> sorted;
};

PassState& State()
{
    static PassState state;
    return state;
}

int32_t DepthOf(const PassState& state, const Component* component)
{
    auto it = state.depths.find(component);
    return it == state.depths.end() || it->second.layout != state.layout ? 0 : it->second.depth;
}

// A new layout: older depths stop counting. Entries of freed components are
// dropped only when they outnumber the living, which is rare.
void BeginLayout(PassState& state)
{
    ++state.layout;
    if (state.depths.size() > 2 * state.components.size() + 64)
        state.depths.clear();
}

// Deepest first; components of one depth keep their registry order.
void SortForRepaint(PassState& state)
{
    state.order.clear();
    for (uint32_t i = 0; i < state.components.size(); ++i)
        state.order.emplace_back(DepthOf(state, state.components[i]), i);
    std::sort(state.order.begin(), state.order.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    state.sorted.clear();
    for (const auto& [depth, index] : state.order)
        state.sorted.push_back(state.components[index]);
    state.components.swap(state.sorted);
}

void Deliver(const GuiEvent& event)
{
    SceneRegistry& registry = SceneRegistry::Get();
    PassState& state = State();
    registry.DrawGuiComponents(state.components);
    if (event.type == GuiEventType::Layout)
        BeginLayout(state);
    if (event.type == GuiEventType::Repaint)
        SortForRepaint(state);
    Gui::BeginEvent(event);
    for (Component* component : state.components)
    {
        Gui::BeginCall(DepthOf(state, component));
        registry.InvokeDrawGui(*component, event);
        state.depths[component] = PassState::Depth{Gui::EndCall(), state.layout};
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

void GuiPass::Reset()
{
    PassState& state = State();
    state.depths.clear();
    ++state.layout;
}

} // namespace km

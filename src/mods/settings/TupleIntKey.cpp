/*
 * Moves an optional pair of whole numbers between Value, a row of two number boxes,
 * comma-separated text and JSON.
 */
#include "mods/settings/TupleIntKey.h"

#include "mods/settings/KeyValueJson.h"
#include "ui/elements/MultiTextBox.h"

namespace km {

std::shared_ptr<BaseScreenComponent> TupleIntKey::OnWindow(IModSettingsWindow&, float x, float y, int32_t&)
{
    const IntPair shown = Value.value_or(IntPair{});
    // The lambda holds its own copy of the pair, so it depends neither on this key nor on the
    // local variable when it runs.
    return MultiTextBox::Make(
        Rect(x + 95, y, 40, 6),
        [shown](MultiTextBox& box) { box.DoLayout(std::vector<int32_t>{shown.First, shown.Second}); }, -1);
}

void TupleIntKey::OnRefreshWindow(BaseScreenComponent& control)
{
    const IntPair shown = Value.value_or(IntPair{});
    static_cast<MultiTextBox&>(control).DoLayout(std::vector<int32_t>{shown.First, shown.Second});
}

void TupleIntKey::OnSaveWindow(BaseScreenComponent& control)
{
    Value = static_cast<MultiTextBox&>(control).GetIntTuple(0);
}

std::string TupleIntKey::Serialize() const
{
    if (!Value)
        return {};
    return Join(std::vector<int32_t>{Value->First, Value->Second});
}

void TupleIntKey::Deserialize(const std::string& text)
{
    // Value is assigned only after both tests pass: "3,7" gives two items and sets the pair, while
    // a lone "3" is logged and dropped before items[1] is read.
    std::vector<int32_t> items;
    if (!TrySplit(text, 2, items))
        return;
    // One number alone leaves the pair as it was.
    if (items.size() != 2)
    {
        LogFailedSplit(text, "Two values separated by ',' are needed.");
        return;
    }
    Value = IntPair(items[0], items[1]);
}

void TupleIntKey::WriteMembers(JsonText::Json& json) const { json["Value"] = KeyValueJson::PairToJson(Value); }

void TupleIntKey::ReadMembers(const JsonText::Json& json) { KeyValueJson::PairFromJson(json, "Value", Value); }

} // namespace km

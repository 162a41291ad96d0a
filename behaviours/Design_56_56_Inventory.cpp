/*
 * Stores items as texts in one list and parses them again on each access, so the list is the only
 * record of the amounts. Adding, removing and erasing edit that list in place and then hand it to
 * a game attribute if saving is on; init takes it back from there. Per-item maxima sit in a second
 * list, and init derives a list of names from it whose positions must stay in step with it,
 * because a name's index is used to look up its maximum.
 */
#include "behaviours/Design_56_56_Inventory.h"

#include <cstdlib>
#include <limits>

#include "behaviours/BehaviourKit.h"

namespace mw {

using kit::changed;
using kit::orNull;

Design_56_56_Inventory::Design_56_56_Inventory(Engine* e, ActorPtr a) : ActorScript(e, std::move(a)) {
    attribute("Save Inventory?", "_SaveInventory", &_SaveInventory, false);
    attribute("Item Name", "_ItemName", &_ItemName, AttrKind::List, Value::newList());
    attribute("Inventory Game Attribute", "_InventoryGameAttribute", &_InventoryGameAttribute, std::nullopt);
    attribute("Inventory", "_Inventory", &_Inventory, AttrKind::List, Value::newList());
    attribute("Limit Amount of Items?", "_LimitAmountofItems", &_LimitAmountofItems, false);
    attribute("Maximum Amount", "_MaximumAmount", &_MaximumAmount, 99.0);
    attribute("Maximum Amount List", "_MaximumAmountList", &_MaximumAmountList, AttrKind::List, Value::newList());
    attribute("Limit Inventory Slots?", "_LimitInventorySlots", &_LimitInventorySlots, false);
    kit::bindActor(*this, actorRef_);
    attribute("Maximum Slots", "_MaximumSlots", &_MaximumSlots, 0.0);

    addMessage("_customBlock_GetMaxCapacity", [this](const ListPtr& a) {
        requireArgs(a, "_customBlock_GetMaxCapacity");
        return Value::boxNumber(_customBlock_GetMaxCapacity(argText(a, 0)));
    });
    addMessage("_customBlock_InventoryFull", [this](const ListPtr&) { return Value(_customBlock_InventoryFull()); });
    addMessage("_customBlock_CheckMaximumAmount", [this](const ListPtr& a) {
        requireArgs(a, "_customBlock_CheckMaximumAmount");
        return Value(_customBlock_CheckMaximumAmount(argText(a, 0)));
    });
    addMessage("_customBlock_GetItematIndex", [this](const ListPtr& a) {
        requireArgs(a, "_customBlock_GetItematIndex");
        return Value(_customBlock_GetItematIndex(argNumber(a, 0)));
    });
    addMessage("_customBlock_GetAmount", [this](const ListPtr& a) {
        requireArgs(a, "_customBlock_GetAmount");
        return Value::boxNumber(_customBlock_GetAmount(argText(a, 0)));
    });
    addMessage("_customBlock_EraseItem", [this](const ListPtr& a) {
        requireArgs(a, "_customBlock_EraseItem");
        _customBlock_EraseItem(argText(a, 0));
        return Value::null();
    });
    addMessage("_customBlock_AddItem", [this](const ListPtr& a) {
        requireArgs(a, "_customBlock_AddItem");
        _customBlock_AddItem(argText(a, 0), argNumber(a, 1));
        return Value::null();
    });
    addMessage("_customBlock_RemoveItem", [this](const ListPtr& a) {
        requireArgs(a, "_customBlock_RemoveItem");
        _customBlock_RemoveItem(argText(a, 0), argNumber(a, 1));
        return Value::null();
    });
    addMessage("_customBlock_IndexofItem", [](const ListPtr& a) {
        requireArgs(a, "_customBlock_IndexofItem");
        Value list = argAny(a, 1);
        // A second argument that is not a list is replaced by none, for which the search answers
        // -1.
        return Value::boxNumber(_customBlock_IndexofItem(argAny(a, 0), list.isList() ? list : Value::none()));
    });
}

Design_56_56_Inventory::Parts Design_56_56_Inventory::split(const std::string& text, char sep) {
    // Searching from the end makes "a/b/3" the name "a/b" with amount "3". A trailing separator,
    // as in "a/", gives an empty amount text, which is not the same as no amount.
    const auto at = text.rfind(sep);
    if (at == std::string::npos) return {text, std::nullopt};
    return {text.substr(0, at), text.substr(at + 1)};
}

double Design_56_56_Inventory::amountOf(const std::optional<std::string>& text) {
    if (!text) return 0;
    const char* s = text->c_str();
    char* end = nullptr;
    const double d = std::strtod(s, &end);
    // strtod stops at the first character it cannot use, so "12abc" reads 12. If it consumed
    // nothing, end still equals s; the NaN then makes each later > or <= test false.
    return end == s ? std::numeric_limits<double>::quiet_NaN() : d;
}

namespace {
std::string entryText(const std::string& name, double amount) { return name + "/" + formatNumber(amount); }
}  // namespace

// Replaces a non-list value by an empty list first, so callers need no null check. They receive
// the list behind _Inventory and change it in place, which is what save() relies on.
ListPtr Design_56_56_Inventory::entries() {
    if (!_Inventory.isList()) _Inventory = Value::newList();
    return _Inventory.list();
}

size_t Design_56_56_Inventory::entryCount() { return entries()->size(); }

bool Design_56_56_Inventory::isListed(const std::string& item) const {
    return _customBlock_IndexofItem(Value(item), _ItemName) >= 0;
}

std::optional<std::string> Design_56_56_Inventory::listedMaximum(const std::string& item) const {
    const double i = _customBlock_IndexofItem(Value(item), _ItemName);
    ListPtr maxima = _MaximumAmountList.list();
    // The name's index is used as the index into the maxima, so that list may have become shorter
    // than the names. With "potion,5" at the index the result is "5"; it stays a text because
    // _customBlock_CheckMaximumAmount compares texts.
    if (i < 0 || !maxima || static_cast<size_t>(i) >= maxima->size()) return std::nullopt;
    return split((*maxima)[static_cast<size_t>(i)].text(), ',').amount;
}

void Design_56_56_Inventory::save() {
    if (!_SaveInventory) return;
    setGameAttribute(orNull(_InventoryGameAttribute), _Inventory);
    changed(*this, "_InventoryGameAttribute", _InventoryGameAttribute);
}

void Design_56_56_Inventory::init() {
    // With saving off, _Inventory keeps the value its attribute was given. With saving on, a
    // stored value that is not a list starts an empty inventory.
    if (_SaveInventory) {
        // through the actor, so the list is found only under the display name "Inventory"
        Value stored = getGameAttribute(orNull(_InventoryGameAttribute));
        actor->setValue("Inventory", "_Inventory", stored.isList() ? stored : Value::newList());
    }
    // The names are rebuilt from the maxima, dropping any earlier content, so both lists share one
    // order: "potion,5" and "sword,1" give "potion" and "sword".
    _ItemName = Value::newList();
    changed(*this, "_ItemName", _ItemName);
    if (ListPtr maxima = _MaximumAmountList.list())
        for (const Value& m : *maxima) _ItemName.list()->push_back(Value(split(m.text(), ',').name));
}

double Design_56_56_Inventory::_customBlock_GetAmount(const OptText& item) {
    const std::string name = orNull(item);
    for (const Value& e : *entries()) {
        Parts p = split(e.text(), '/');
        if (p.name == name) return amountOf(p.amount);
    }
    // An absent item answers -1, which tells it apart from an entry without an amount, which
    // answers 0.
    return -1;
}

// Works in two passes: the first raises the existing entry or appends a new one, the second cuts
// amounts down to their limits. Limits are thus applied to the sum, not to the amount added.
void Design_56_56_Inventory::_customBlock_AddItem(const OptText& item, double amount) {
    const std::string name = orNull(item);
    // The amount is asked for by message, through the actor, so the answer has to be checked for
    // being a number before it is used.
    Value answer = actor->say("Inventory", "_customBlock_GetAmount", Value::newList({Value::fromOptText(item)}));
    if (!answer.isNumber()) throw ScriptError("Invalid Cast");
    ListPtr list = entries();
    if (answer.numeric() > 0) {
        for (Value& e : *list) {
            Parts p = split(e.text(), '/');
            if (p.name == name) e = Value(entryText(name, amountOf(p.amount) + amount));
        }
    } else {
        // Only a new entry needs a slot, so a full inventory still accepts more of an item it
        // holds. Returning here leaves the list unchanged, and nothing is saved.
        if (_LimitInventorySlots && static_cast<double>(list->size()) >= _MaximumSlots) return;
        list->push_back(Value(entryText(name, amount)));
    }
    const bool listed = isListed(name);
    const std::optional<std::string> maxText = listed ? listedMaximum(name) : std::nullopt;
    for (Value& e : *list) {
        Parts p = split(e.text(), '/');
        const double have = amountOf(p.amount);
        if (p.name == name && listed && have > amountOf(maxText)) {
            // The maximum's own text is copied, not reformatted, so the entry later equals it as
            // text: "potion/7" with "potion,5" becomes "potion/5".
            e = Value(maxText ? p.name + "/" + *maxText : p.name);
        } else if (_LimitAmountofItems && have > _MaximumAmount) {
            e = Value(entryText(p.name, _MaximumAmount));
        }
    }
    save();
}

void Design_56_56_Inventory::_customBlock_RemoveItem(const OptText& item, double amount) {
    const std::string name = orNull(item);
    ListPtr list = entries();
    for (Value& e : *list) {
        Parts p = split(e.text(), '/');
        if (p.name == name) e = Value(entryText(name, amountOf(p.amount) - amount));
    }
    // Entries used up by the subtraction are dropped in a second pass. The index advances only
    // when nothing is erased, since erasing moves the next entry into the current place.
    for (size_t i = 0; i < list->size();) {
        Parts p = split((*list)[i].text(), '/');
        if (p.name == name && amountOf(p.amount) <= 0) list->erase(list->begin() + static_cast<long>(i));
        else ++i;
    }
    save();
}

void Design_56_56_Inventory::_customBlock_EraseItem(const OptText& item) {
    const std::string name = orNull(item);
    ListPtr list = entries();
    for (size_t i = 0; i < list->size(); ++i) {
        if (split((*list)[i].text(), '/').name != name) continue;
        list->erase(list->begin() + static_cast<long>(i));
        save();
        // Stops at the first match, so a second entry of the same name would stay; when nothing
        // matches, nothing is saved.
        return;
    }
}

std::string Design_56_56_Inventory::_customBlock_GetItematIndex(double index) {
    // Positions count from 0 and a fraction is dropped before the range test, so 1.9 reads entry
    // 1.
    const long long i = truncToInt(index);
    ListPtr list = entries();
    if (i < 0 || static_cast<unsigned long long>(i) >= list->size()) return "null";
    return split((*list)[static_cast<size_t>(i)].text(), '/').name;
}

double Design_56_56_Inventory::_customBlock_IndexofItem(const Value& item, const Value& list) {
    ListPtr l = list.list();
    if (!l) return -1;
    for (size_t i = 0; i < l->size(); ++i)
        if ((*l)[i] == item) return static_cast<double>(i);
    return -1;
}

bool Design_56_56_Inventory::_customBlock_CheckMaximumAmount(const OptText& item) {
    const std::string name = orNull(item);
    for (const Value& e : *entries()) {
        Parts p = split(e.text(), '/');
        if (p.name != name) continue;
        // Compares texts, not numbers: "5" matches "5" but not "5.0". The first entry with the
        // name decides, and an item that is not held answers false.
        if (p.amount == listedMaximum(name)) return true;
        if (_LimitAmountofItems) return amountOf(p.amount) == _MaximumAmount;
        return false;
    }
    return false;
}

bool Design_56_56_Inventory::_customBlock_InventoryFull() {
    // The same test that _customBlock_AddItem applies before appending; keep the two alike. With
    // the limit on and the default of 0 slots, even an empty inventory is full.
    return _LimitInventorySlots && static_cast<double>(entryCount()) >= _MaximumSlots;
}

double Design_56_56_Inventory::_customBlock_GetMaxCapacity(const OptText& item) {
    const std::string name = orNull(item);
    // A listed item's own maximum takes precedence over the general one, and neither answer
    // depends on _LimitAmountofItems.
    if (isListed(name)) return amountOf(listedMaximum(name));
    return _MaximumAmount;
}

}  // namespace mw

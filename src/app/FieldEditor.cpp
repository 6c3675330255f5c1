/*
 * Draws ImGui widgets over reflected storage and writes an edit back in the same call that shows
 * the field. Field picks a widget by the field's kind and calls itself for list elements, while a
 * record's reflect function is handed this same editor for its nested fields. They share one
 * changed_ flag, which nothing here clears, so it covers all that the editor object has visited.
 * Method adds buttons that act on target.
 */
#include "app/FieldEditor.h"

#include <imgui.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace rollworks {
namespace {

bool EditText(const char* label, std::string& text) {
    // ImGui edits a char buffer of fixed size, so the text is copied into one with 256 spare zero
    // bytes: 10 characters get 266 bytes, room for 255 more and the terminator. The string is
    // replaced only when InputText reports an edit.
    std::vector<char> buffer(text.size() + 256, '\0');
    std::copy(text.begin(), text.end(), buffer.begin());
    if (!ImGui::InputText(label, buffer.data(), buffer.size())) return false;
    text = buffer.data();
    return true;
}

}  // namespace

void FieldEditor::Field(std::string_view name, const FieldRef& field) {
    const std::string label(name);
    // The ID scope keeps equal labels apart, such as the "[0]" of two lists. Cases leave by break,
    // not return, so that PopID is reached.
    ImGui::PushID(label.c_str());
    bool edited = false;
    switch (field.kind) {
        case FieldKind::Bool:
            edited = ImGui::Checkbox(label.c_str(), &field.As<bool>());
            break;
        case FieldKind::Int:
            edited = ImGui::DragInt(label.c_str(), &field.As<int>());
            break;
        case FieldKind::Float:
            edited = ImGui::DragFloat(label.c_str(), &field.As<float>(), 0.01f);
            break;
        case FieldKind::Double:
            edited = ImGui::InputDouble(label.c_str(), &field.As<double>());
            break;
        case FieldKind::String:
            edited = EditText(label.c_str(), field.As<std::string>());
            break;
        case FieldKind::Vec2:
            edited = ImGui::DragFloat2(label.c_str(), &field.As<glm::vec2>().x, 0.01f);
            break;
        case FieldKind::Vec3:
            edited = ImGui::DragFloat3(label.c_str(), &field.As<glm::vec3>().x, 0.01f);
            break;
        case FieldKind::Vec4:
            edited = ImGui::DragFloat4(label.c_str(), &field.As<glm::vec4>().x, 0.01f);
            break;
        case FieldKind::Quat: {
            glm::quat& rotation = field.As<glm::quat>();
            // The angles are derived again on each visit and written back only on an edit, so
            // merely showing a rotation does not alter it through the round trip.
            glm::vec3 degrees = glm::degrees(glm::eulerAngles(rotation));
            if (ImGui::DragFloat3(label.c_str(), &degrees.x, 0.5f)) {
                rotation = glm::quat(glm::radians(degrees));
                edited = true;
            }
            break;
        }
        case FieldKind::Color:
            edited = ImGui::ColorEdit4(label.c_str(), &field.As<Color>().r);
            break;
        case FieldKind::Enum: {
            const EnumAccess& access = *field.enumAccess;
            int value = access.get(field.storage);
            // A value without a name is shown as its number: with three names, 7 appears as "7"
            // and no option is marked.
            const std::string current = value >= 0 && static_cast<std::size_t>(value) < access.names.size()
                                            ? std::string(access.names[value])
                                            : std::to_string(value);
            if (ImGui::BeginCombo(label.c_str(), current.c_str())) {
                for (std::size_t i = 0; i < access.names.size(); ++i) {
                    const std::string option(access.names[i]);
                    if (ImGui::Selectable(option.c_str(), static_cast<int>(i) == value)) {
                        access.set(field.storage, static_cast<int>(i));
                        edited = true;
                    }
                }
                ImGui::EndCombo();
            }
            break;
        }
        case FieldKind::Ref: {
            const Object* object = static_cast<RefBase*>(field.storage)->GetObject();
            ImGui::Text("%s: %s", label.c_str(), object ? object->name().c_str() : "(none)");
            break;
        }
        case FieldKind::List: {
            const ListAccess& access = *field.listAccess;
            const std::size_t size = access.size(field.storage);
            if (ImGui::TreeNode(label.c_str(), "%s [%zu]", label.c_str(), size)) {
                for (std::size_t i = 0; i < size; ++i)
                    Field("[" + std::to_string(i) + "]", access.element(field.storage, i));
                // Resizing waits until the loop has drawn the elements counted before it; an added
                // element appears at the next visit.
                if (!access.fixedSize) {
                    if (ImGui::SmallButton("+")) {
                        access.resize(field.storage, size + 1);
                        edited = true;
                    }
                    ImGui::SameLine();
                    // Shown only for a list with elements, because size - 1 would wrap at zero.
                    if (size > 0 && ImGui::SmallButton("-")) {
                        access.resize(field.storage, size - 1);
                        edited = true;
                    }
                }
                ImGui::TreePop();
            }
            break;
        }
        case FieldKind::Record:
            if (ImGui::TreeNode(label.c_str())) {
                field.recordAccess->reflect(field.storage, *this);
                ImGui::TreePop();
            }
            break;
        case FieldKind::Signal:
            ImGui::TextDisabled("%s (signal)", label.c_str());
            break;
    }
    // List elements set changed_ in their own Field calls, so for a list edited stands for a
    // resize alone.
    changed_ = changed_ || edited;
    ImGui::PopID();
}

void FieldEditor::Method(std::string_view name, const MethodRef& method) {
    // Only methods without an argument can be called from here.
    if (!target || !std::holds_alternative<std::monostate>(method.parameter)) return;
    const std::string label(name);
    // A click invokes the method at once, in the middle of the layout, and is not counted as an
    // edit here.
    if (ImGui::SmallButton(label.c_str())) method.invoke(*target, std::monostate{});
}

}  // namespace rollworks

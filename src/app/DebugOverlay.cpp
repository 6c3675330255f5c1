/*
 * Splits Dear ImGui between two threads: the SDL backend, the layout and the widgets run on the
 * main thread, while the OpenGL backend is called through the presenter or from
 * DrawOnRenderThread. Toggle creates the ImGui context the first time the overlay is shown, and
 * started_ keeps the rest away from ImGui until that has worked. Each frame, Handle feeds events
 * in, Draw lays out one window, and DrawOnRenderThread then draws what that layout left behind.
 * Edits in the widgets reach the scene at once, during the layout.
 */
#include "app/DebugOverlay.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>

#include "app/FieldEditor.h"
#include "app/FramePresenter.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace rollworks {

DebugOverlay::~DebugOverlay() {
    if (!started_) return;
    // Without a render thread (it failed) the GL objects go with the context.
    presenter_.RunAndWait([] { ImGui_ImplOpenGL3_Shutdown(); });
    // Torn down in the reverse order of Toggle, with the context last because both backends shut
    // down through it.
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void DebugOverlay::Toggle() {
    visible_ = !visible_;
    // Hiding keeps the context, so showing the overlay again skips this setup.
    if (visible_ && !started_) {
        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr;  // nothing written next to the game
        ImGui::StyleColorsDark();
        ImGui_ImplSDL2_InitForOpenGL(window_, context_);
        // The GL side makes its objects and the font texture now: laying out a frame needs the
        // font atlas built.
        if (!presenter_.RunAndWait([] {
                ImGui_ImplOpenGL3_Init("#version 330 core");
                ImGui_ImplOpenGL3_NewFrame();
            })) {
            // Undoes the half-finished start; with both flags false, the next Toggle counts as a
            // show and tries again.
            ImGui_ImplSDL2_Shutdown();
            ImGui::DestroyContext();
            visible_ = false;
            return;
        }
        started_ = true;
    }
}

bool DebugOverlay::Handle(const SDL_Event& event) {
    if (!started_ || !visible_) return false;
    // ImGui gets the event even when the answer is false. The capture flags below were worked out
    // at its last NewFrame, so they describe the previous layout.
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return io.WantCaptureKeyboard;
        default:
            return false;
    }
}

bool DebugOverlay::Draw(Scene* scene, const OverlayStats& stats) {
    // Recorded before the visibility check, so the graph already has a history when the overlay
    // opens. The index wraps from 239 to 0, overwriting the oldest sample.
    frameTimes_[nextSample_] = stats.frameMilliseconds;
    nextSample_ = (nextSample_ + 1) % frameTimes_.size();
    if (!started_ || !visible_) return false;

    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();

    ImGui::SetNextWindowPos({8, 8}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({360, 520}, ImGuiCond_FirstUseEver);
    ImGui::Begin("Rollworks");
    const float worst = *std::max_element(frameTimes_.begin(), frameTimes_.end());
    ImGui::Text("frame %.2f ms (worst of the last %zu: %.2f ms)", stats.frameMilliseconds, frameTimes_.size(), worst);
    // nextSample_ now points at the oldest sample, so the plot runs from oldest to newest. The top
    // of the scale is at least 33.4 ms: a worst of 10 leaves it there, a worst of 50 raises it to
    // 50.
    ImGui::PlotLines("##frames", frameTimes_.data(), static_cast<int>(frameTimes_.size()),
                     static_cast<int>(nextSample_), nullptr, 0.0f, std::max(33.4f, worst), {0, 60});
    ImGui::Text("draw calls %d, submit %.2f ms", stats.drawCalls, stats.submitMilliseconds);
    // A string_view need not end in a null, so its length is passed as the precision.
    ImGui::TextWrapped("%.*s", static_cast<int>(stats.rendering.size()), stats.rendering.data());
    float scale = Time::TimeScale();
    if (ImGui::SliderFloat("time scale", &scale, 0.0f, 4.0f)) Time::SetTimeScale(scale);
    ImGui::Separator();
    if (scene && ImGui::CollapsingHeader("Scene", ImGuiTreeNodeFlags_DefaultOpen)) {
        for (const auto& root : scene->roots())
            if (!root->IsDestroyed()) DrawTree(*root);
    }
    if (Node* node = selected_.get(); node && ImGui::CollapsingHeader("Inspector", ImGuiTreeNodeFlags_DefaultOpen))
        DrawInspector(*node);
    ImGui::End();

    ImGui::Render();
    return true;
}

void DebugOverlay::DrawOnRenderThread() {
    // The draw data belongs to ImGui and holds until the next NewFrame, so no new layout may begin
    // before this returns.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DebugOverlay::DrawTree(Node& node) {
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (node.childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    if (selected_ == &node) flags |= ImGuiTreeNodeFlags_Selected;
    if (!node.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.55f, 0.55f, 0.55f, 1));
    // The node's id identifies the row, so siblings with equal names open and close separately.
    const bool open = ImGui::TreeNodeEx(reinterpret_cast<void*>(static_cast<std::uintptr_t>(node.id())), flags, "%s",
                                        node.name().c_str());
    if (!node.activeInHierarchy()) ImGui::PopStyleColor();
    // A click on the arrow opens or closes the row without changing the selection.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected_ = &node;
    if (!open) return;
    for (const auto& child : node.children())
        if (!child->IsDestroyed()) DrawTree(*child);
    ImGui::TreePop();
}

void DebugOverlay::DrawInspector(Node& node) {
    // Keeps widget state apart between nodes, since the labels below are the same for each.
    ImGui::PushID(static_cast<int>(node.id()));
    bool active = node.activeSelf();
    if (ImGui::Checkbox("active", &active)) node.SetActive(active);
    // The widgets edit these copies, and a setter runs when its own widget reports a change.
    glm::vec3 position = node.localPosition(), angles = node.localEulerAngles(), scale = node.localScale();
    if (ImGui::DragFloat3("position", &position.x, 0.01f)) node.SetLocalPosition(position);
    if (ImGui::DragFloat3("rotation", &angles.x, 0.5f)) node.SetLocalEulerAngles(angles);
    if (ImGui::DragFloat3("scale", &scale.x, 0.01f)) node.SetLocalScale(scale);
    ImGui::Text("tag %s, layer %d", node.tag().c_str(), node.layer());
    for (const auto& component : node.components()) {
        if (component->IsDestroyed()) continue;
        const std::string& type = ComponentRegistry::Instance().NameOf(*component);
        // Every component's tree row has the same label, so its address tells them apart.
        ImGui::PushID(component.get());
        if (ImGui::TreeNodeEx("component", ImGuiTreeNodeFlags_DefaultOpen, "%s",
                              type.empty() ? component->name().c_str() : type.c_str())) {
            FieldEditor fields;
            fields.target = component.get();
            component->Reflect(fields);
            ImGui::TreePop();
        }
        ImGui::PopID();
    }
    ImGui::PopID();
}

}  // namespace rollworks

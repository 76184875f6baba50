#pragma once
// AppController: the one persistent controller of the process, created by the main menu on the
// first start. On creation it sets the physics step to 1/30 s, creates the data folders on a first
// run and survives every scene load; when the app quits it aborts open server connections and
// counts the run.

#include <functional>
#include <string_view>

#include "engine/core/behaviour.h"

class AppController : public engine::Behaviour {
    ENGINE_COMPONENT(AppController)
public:
    // The game's name, as sent to the web server ("game").
    static constexpr std::string_view gameName = "ZR3";
    // Sent to the web server as "min_version".
    static constexpr int serverVersion = 1;
    static constexpr int version = 0;

    // The number of earlier runs of the app that ended normally.
    static int RunId();
    static bool FirstRun() { return RunId() == 0; }

    // Aborts every open server connection; the web client sets it. Until then every running
    // engine web request is aborted.
    static inline std::function<void()> abortAllConnections;

protected:
    void Awake() override;
    void OnApplicationQuit() override;
};

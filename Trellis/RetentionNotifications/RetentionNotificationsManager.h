#pragma once
// RetentionNotificationsManager: turns the reminders of RetentionNotificationsSettings into notifications
// of the GameNotificationsManager, each under its stable id, so building the schedule again replaces the
// earlier reminders instead of adding to them. Created at start-up (in the scene, not persistent) when
// notifications are on; the game builds the schedule once after start-up.
#include <functional>
#include <string>

#include "Plinth/LocalNotifications/GameNotificationsManager.h"
#include "Plinth/SingletonBehaviour.h"
#include "Trellis/RetentionNotifications/RetentionNotificationsSettings.h"
#include "engine/routines/Routine.h"

namespace Marlow::Trellis::RetentionNotifications {

class RetentionNotificationsManager : public Plinth::SingletonBehaviour<RetentionNotificationsManager> {
public:
    // A non-empty list without a channel is an InvalidOperationError; nothing is scheduled then.
    Engine::Routine ScheduleNotificationsRoutine();
    void InitializeNotifications(const std::string& channelId,
                                 Plinth::LocalNotifications::GameNotificationsManager& gameNotificationsManager,
                                 const RetentionNotificationsSettings& settings,
                                 const std::function<std::string(const std::string&)>& resolveTitleFunc,
                                 const std::function<std::string(const std::string&)>& resolveBodyFunc);
};

}  // namespace Marlow::Trellis::RetentionNotifications

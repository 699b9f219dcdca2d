#pragma once
// RetentionNotificationsStrategy: rewrites the stored reminder texts when the schedule is built (to
// personalise or translate them). The game ships none, so its texts are used as stored.
#include <string>

#include "engine/assets/DataAsset.h"

namespace Marlow::Trellis::RetentionNotifications {

class RetentionNotificationsStrategy : public Engine::DataAsset {
public:
    virtual std::string GetTitle(const std::string& title) = 0;
    virtual std::string GetBody(const std::string& body) = 0;
};

}  // namespace Marlow::Trellis::RetentionNotifications

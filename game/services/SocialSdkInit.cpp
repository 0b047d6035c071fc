#include "game/services/SocialSdkInit.h"

#include "engine/core/Log.h"
#include "engine/services/Services.h"

namespace game {

using engine::services::Services;

void SocialSdkInit::OnStart() {
    if (Services::Social().IsInitialized()) {
        Services::Social().ActivateApp();
        return;
    }
    // The SDK may finish after this component is gone: the callback holds nothing of it.
    Services::Social().Init([] {
        if (Services::Social().IsInitialized())
            Services::Social().ActivateApp();
        else
            engine::Log::Warning(InitFailedLine);
    });
}

}  // namespace game

/*
 * Numbers the framework services from 0 without gaps and gives their count.
 */
#pragma once

// The framework services a project can be built with. Nothing in the game reads it.
class SharedSystems
{
  public:
    // The values are written out, so inserting a service in the middle means renumbering those
    // after it. As a scoped enum it needs a cast before a value can serve as an index or be
    // compared with SYSTEM_COUNT.
    enum class Systems
    {
        SAVE_DATA = 0,
        USE_STATS = 1,
        AUDIO = 2,
        HAPTICS = 3,
        DEVICE_SETTINGS = 4,
        DEVICE_IDENTITY = 5,
        LOCAL_NOTIFICATIONS = 6,
        PUSH_NOTIFICATIONS = 7,
        APP_LIFECYCLE = 8,
        CORE_EVENTS = 9,
        NETWORK_SETTINGS = 10,
        REACHABILITY = 11,
        DEBUG_DIALOGS = 12,
        ASSERTION_DIALOGS = 13,
        WEB_IMAGES = 14,
        HASHING = 15,
        TIME_UTILS = 16,
        SCENE_SINGLETONS = 17,
        ROUTINE_HOST = 18,
        UI_ANIMATOR = 19,
        POP_UPS = 20,
        INFO_POP_UP = 21,
        ANALYTICS = 22,
        SOCIAL = 23,
        ADVERTISING = 24,
        INTERSTITIALS = 25,
        REWARDED_VIDEOS = 26,
        BANNERS = 27,
        IN_APP_PURCHASES = 28,
        REMOTE_CONFIG = 29,
        SERVER_SAVE = 30,
        CLOUD_SAVE = 31,
        LEADERBOARDS = 32,
        ACHIEVEMENTS = 33,
        DEEP_LINKS = 34,
        CRASH_REPORTING = 35,
        PERMISSIONS = 36,
        LOCALISATION = 37,
        PRIVACY_CONSENT = 38,
        RATE_APP = 39,
        SHARING = 40,
        CROSS_PROMOTION = 41,
        ATTRIBUTION = 42,
        PERFORMANCE_MONITOR = 43,
        FRAME_RATE = 44,
        VERSION_INFO = 45,
    };

    // One more than the last value (VERSION_INFO is 45, so 46). It is not derived from the enum
    // and must be raised by hand with each added service.
    static constexpr int SYSTEM_COUNT = 46;
};

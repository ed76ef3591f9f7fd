#include "ResultScreen.h"

#include "GameScreenManager.h"
#include "GameSounds.h"
#include "GameplayEvents.h"

#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"

ResultScreen::~ResultScreen() = default;

void ResultScreen::Awake()
{
    Listen(GameplayEvents::ConnectFinishedLoadingEvent(platform::Bind(this, &ResultScreen::Gameplay_FinishedLoading)));
    StartRoutine(MinimumTimeRoutine());
}

void ResultScreen::Start()
{
    if (!m_sound.empty())
        GameSounds::PlayOverMusic(m_sound);
}

// Real time: the screen is UI, and keeps its pace whatever the world's time scale.
platform::Routine ResultScreen::MinimumTimeRoutine()
{
    co_await platform::WaitRealSeconds{m_minimumSeconds};
    m_minimumShown = true;
    LeaveWhenReady();
}

void ResultScreen::Update()
{
    if (platform::Input::Unattended())
        LeaveWhenReady();
}

void ResultScreen::Gameplay_FinishedLoading()
{
    m_levelLoaded = true;
    LeaveWhenReady();
}

void ResultScreen::OnContinuePressed()
{
    m_continuePressed = true;
    LeaveWhenReady();
}

void ResultScreen::LeaveWhenReady()
{
    if (!m_levelLoaded || !m_minimumShown)
        return;
    if (m_continuePressed || platform::Input::Unattended())
    {
        ResetGame();
        return;
    }
    // Said once, so a player (or a test driving the window) knows that only the button holds the screen now.
    if (!m_waitingLogged)
    {
        m_waitingLogged = true;
        platform::Log::Info(TypeName() + " waits for the player");
    }
}

void ResultScreen::ResetGame()
{
    // Once: a press and an unattended frame, or the template's own call, must not replace the start screen too.
    if (m_left)
        return;
    m_left = true;
    GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::START_SCREEN, false);
}

PLATFORM_COMPONENT(ResultScreen, inherits<VXUserInterface::Screen>(), FIELD(m_minimumSeconds), FIELD(m_sound),
                   method("OnContinuePressed", &ResultScreen::OnContinuePressed),
                   method("ResetGame", &ResultScreen::ResetGame));

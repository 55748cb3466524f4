/*
 * Paces pictures and sound by one due time on the audio clock, nextEventTime. Open points the
 * reader at a file and makes a black texture of its size; Update then calls Next, which reads a
 * block once it is nearly due and either schedules it as sound or copies it into the texture that
 * Draw shows. No blocks are queued ahead: the clock check alone holds the reading back. Dispose
 * ends the sound and empties the source handles.
 */
#include "ui/movies/KorvanmereVideo.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "ui/movies/MovieNames.h"
#include "ui/root/KorvanmereUI.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace km {

namespace {

// The sides are widened before they are multiplied, so a large picture does not overflow 32 bits.
// The filter setting is read here, so a change to it shows from the next texture made.
std::shared_ptr<Texture2D> BlackTexture(int32_t width, int32_t height)
{
    auto texture = std::make_shared<Texture2D>(
        width, height,
        std::vector<Color32>(static_cast<size_t>(width) * static_cast<size_t>(height), Color32{0, 0, 0, 255}));
    texture->SetWrapMode(TextureWrapMode::Clamp);
    texture->SetFilterMode(KorvanmereUI::FilterModeOfSetting(KorvanmereCore::Settings().VideoFilterMode()));
    return texture;
}

} // namespace

KorvanmereVideo::KorvanmereVideo() : vidTexture(BlackTexture(1, 1)), nextEventTime(AudioSystem::dspTime())
{
    SceneObject* object = SceneObject::Create(audioPlayerName);
    if (KorvanmereUI* root = KorvanmereUI::Current())
        object->transform().SetParent(&root->sceneObject().transform());
    for (Handle<AudioSource>& source : audioSources)
    {
        source = object->AddComponent<AudioSource>();
        source->SetSpatialBlend(0.0f);
    }
    audioPlayer = object;
}

// Within a destructor the virtual call stays in this class. After an earlier Dispose it finds an
// empty handle and has nothing left to stop.
KorvanmereVideo::~KorvanmereVideo() { Dispose(); }

void KorvanmereVideo::Open(const std::string& name)
{
    bool opened = false;
    if (IsBareMovieName(name) && KorvanmereCore::HasInstance())
    {
        const std::filesystem::path path = std::filesystem::path(KorvanmereCore::Instance()->Vessa2Path()) / name;
        try
        {
            opened = vidFile.Open(path.string());
        }
        catch (const std::exception& error)
        {
            // Gives the reader's reason; the general failure line below is logged as well, since
            // both kinds of failure leave by the same path.
            Log::Error(fmt::format("The movie {0} is damaged: {1}", name, error.what()));
            opened = false;
        }
    }
    if (!opened)
    {
        // A reader left half-open reports its end like one that never opened.
        vidFile = km::VidFile();
        Log::Error(fmt::format("Failed to open video file: {0}", name));
        return;
    }
    // A side of zero is raised to 1, so the texture has at least one pixel. This is a new object:
    // whoever kept the earlier VidTexture still holds the old picture.
    vidTexture = BlackTexture(std::max<int32_t>(1, vidFile.FrameWidth()), std::max<int32_t>(1, vidFile.FrameHeight()));
}

void KorvanmereVideo::Next()
{
    if (vidFile.EndOfFile() || !Playing)
        return;
    // A block is read no more than one delay ahead of its time. The audio
    // clock moves in whole output frames, which a delay is no whole number
    // of: the block is due from the frame in which that moment falls.
    const double readFrom = std::floor((nextEventTime - vidFile.FrameDelay()) * AudioSystem::OutputSampleRate);
    // For example, with a due time of 2 s, a delay of 740 / 11,025 = 0.06712 s and an output rate
    // of 48,000, the product is 92,778.23, so reading starts at frame 92,778.
    if (static_cast<double>(AudioSystem::dspFrame()) < readFrom)
        return;

    // One null block is skipped at no cost in time. A second in a row matches neither branch
    // below, so the due time stays and the next call reads on.
    vidFile.ReadNextBlock();
    if (vidFile.LastBlockType() == km::VidFile::VidBlockTypes::Null)
        vidFile.ReadNextBlock();
    // The block just read sets the delay (a sound block's length).
    const double delay = vidFile.FrameDelay();

    using Type = km::VidFile::VidBlockTypes;
    const Type type = vidFile.LastBlockType();
    if (type == Type::Audio_StartFrame || type == Type::Audio_IncrementalFrame)
    {
        const std::vector<uint8_t>& block = vidFile.AudioBuffer();
        // Silence (128) at each end keeps the joins between blocks clean.
        std::vector<uint8_t> samples(block.size() + 2, 128);
        // A block of 740 samples gives 742: the sound fills 1 to 740, and 0 and 741 stay silent.
        std::copy(block.begin(), block.end(), samples.begin() + 1);
        const size_t slot = static_cast<size_t>(flip);
        clips[slot] = AudioClip::FromPcm8("VIDAudioBlock", samples, 1, vidFile.SampleRate());
        AudioSource* player = audioSources[slot].Get();
        if (!player)
            return;
        AudioSource& source = *player;
        source.SetClip(clips[slot]);
        source.SetVolume(KorvanmereCore::Settings().SoundVolume());
        source.PlayAt(nextEventTime);
        lastPlayedAudioFrame = true;
        // The due time moves by the block's own length, which is shorter than the padded clip. The
        // next clip can thus start while this one still sounds, which is why the sources
        // alternate.
        nextEventTime += delay;
        flip = 1 - flip;
    }
    else if (type == Type::Video_IncrementalFrame || type == Type::Video_StartFrame ||
             type == Type::Video_IncrementalRowOffsetFrame)
    {
        const std::vector<KMColor>& frame = vidFile.FrameBuffer();
        std::vector<Color32> pixels(frame.size());
        for (size_t i = 0; i < frame.size(); ++i)
            pixels[i] = Color32{frame[i].R, frame[i].G, frame[i].B, frame[i].A};
        // A frame of another size is not uploaded and the last picture stays, but the timing below
        // still advances.
        if (static_cast<int32_t>(pixels.size()) == vidTexture->width() * vidTexture->height())
            vidTexture->SetPixels32(std::move(pixels));
        // A picture right after a sound block shares that block's time, which was already added.
        // With delays of 0.1 from 5.0, a sound block moves the due time to 5.1, the picture after
        // it leaves it there, and a second picture moves it to 5.2.
        if (!lastPlayedAudioFrame)
            nextEventTime += delay;
        lastPlayedAudioFrame = false;
    }
}

void KorvanmereVideo::Update()
{
    BaseScreenComponent::Update();
    Next();
}

void KorvanmereVideo::Draw()
{
    BaseScreenComponent::Draw();
    if (vidFile.EndOfFile() || !Enabled())
        return;
    // The reader's top row sits at the texture's bottom: drawn flipped.
    const Rect rect = Rectangle();
    // The negative height does the flip: a rectangle at y 10 with height 200 is drawn from 210
    // upwards.
    KorvanmereUI::DrawTexture(Rect(rect.x, rect.y + rect.height, rect.width, -rect.height), *vidTexture,
                              ScaleMode::StretchToFill, true);
}

void KorvanmereVideo::Dispose()
{
    if (SceneObject* object = audioPlayer.Get())
    {
        for (const Handle<AudioSource>& source : audioSources)
            if (AudioSource* playing = source.Get())
                playing->Stop();
        Object::Destroy(object);
    }
    // With the handles emptied, a later Next finds no source and schedules nothing.
    audioPlayer = Handle<SceneObject>();
    audioSources = {};
}

} // namespace km

// The sound effects and the battle-noise loops, synthesized: gunfire and explosions from shaped
// noise, engines from pulse trains, bugle calls from harmonics, the hammer on the rail from
// inharmonic partials. Every random choice comes from our hash, seeded by the sound's name.
#include <QFont>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "art_canvas.h"
#include "art_files.h"
#include "art_output.h"
#include "graphics/sound_names.h"
#include "sound_synth.h"

namespace {

using Samples = std::vector<float>;

// One shot of a rifle or gun: a crack, a body and a short tail; `size` 0 small arms … 1 heavy.
Samples shot(std::uint32_t seed, double size)
{
    SoundBuffer s(0.35 + 0.5 * size);
    s.mixIn(noiseBurst(seed, 0.06, 2600 - 1400 * size, 1.2, 0.012), 0, 0.9f);
    s.mixIn(thump(hashMix(seed, 1), 0.3 + 0.4 * size, 180 - 90 * size, 55, 0.05 + 0.12 * size), 0, float(0.6 + 0.6 * size));
    s.mixIn(noiseBurst(hashMix(seed, 2), 0.3 + 0.5 * size, 500, 0.7, 0.08 + 0.15 * size, 0.01), 0.01, 0.35f);
    return s.samples;
}

// An explosion: a blast, a long low-passed roar with a falling cutoff, and debris.
Samples explosion(std::uint32_t seed, double seconds, double weight)
{
    SoundBuffer s(seconds);
    HashNoise noise(seed);
    LowPass roarFilter(900), second(900);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kSoundRate;
        roarFilter.setCutoff(120 + 1400 * std::exp(-t / (0.15 * weight)));
        second.setCutoff(100 + 900 * std::exp(-t / (0.2 * weight)));
        const double envelope = std::min(1.0, t / 0.004) * (0.75 * std::exp(-t / (0.25 * weight)) + 0.25 * std::exp(-t / (0.9 * weight)));
        s.samples[i] = float(second(roarFilter(noise.next())) * envelope * 3.5);
    }
    s.mixIn(thump(hashMix(seed, 7), std::min(seconds, 1.2), 90, 32, 0.25 * weight), 0, 0.9f);
    HashNoise debris(hashMix(seed, 9));
    for (int k = 0; k < 10; ++k)
        s.mixIn(noiseBurst(hashMix(seed, 10 + k), 0.05, debris.between(1500, 4000), 3, 0.01),
                debris.between(0.2, seconds * 0.6), debris.between(0.05f, 0.15f));
    return s.samples;
}

// A sustained engine: a pulse train at `firing` hertz through a low pass, with noise; the
// level and the firing rate follow the given shapes over the sound.
Samples engine(std::uint32_t seed, double seconds, double firing, double cutoff,
               const std::function<double(double)>& level, const std::function<double(double)>& rate)
{
    SoundBuffer s(seconds);
    HashNoise noise(seed);
    LowPass body(cutoff), hiss(cutoff * 3);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kSoundRate;
        phase += firing * rate(t) / kSoundRate;
        const double f = phase - std::floor(phase);
        // Each firing is a quick rise and a fall: rich in harmonics, like a cylinder's bang.
        const double pulse = f < 0.15 ? f / 0.15 : std::exp(-(f - 0.15) * 6);
        const double v = body(float(pulse - 0.35 + 0.25 * noise.next())) * 2.5 + 0.12 * hiss(noise.next());
        s.samples[i] = float(v * level(t));
    }
    return s.samples;
}

// A passing flight: rises and falls over the sound.
double passing(double t, double seconds) { return std::sin(M_PI * std::clamp(t / seconds, 0.0, 1.0)) * 0.85 + 0.15; }

// A jet going by: a band of roar whose pitch sweeps from `fromHz` to `toHz`, a low rumble under
// it and (for a fighter) a turbine whine above.
Samples jet(std::uint32_t seed, double seconds, double fromHz, double toHz, double q, double bodyCutoff, double body, double whine)
{
    SoundBuffer s(seconds);
    HashNoise noise(seed);
    BandPass roar(fromHz, q);
    LowPass low(bodyCutoff);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kSoundRate;
        roar.setCentre(fromHz + (toHz - fromHz) * t / seconds);
        const double turbine = whine * std::sin(2 * M_PI * (3300 - 500 * t / seconds) * t);
        s.samples[i] = float((roar(noise.next()) + body * low(noise.next()) * 3 + turbine) * passing(t, seconds));
    }
    return s.samples;
}

Samples footsteps(std::uint32_t seed, double seconds, double perSecond, int marchers)
{
    SoundBuffer s(seconds);
    HashNoise jitter(seed);
    for (int m = 0; m < marchers; ++m) {
        const double offset = jitter.between(0, 1 / perSecond);
        for (double t = offset; t < seconds - 0.2; t += 1 / perSecond + jitter.between(-0.02f, 0.02f)) {
            const std::uint32_t step = hashMix(seed, std::uint32_t(m), std::uint32_t(t * 1000));
            s.mixIn(thump(step, 0.12, 140, 70, 0.025), t, 0.5f / std::sqrt(float(marchers)));
            s.mixIn(noiseBurst(hashMix(step, 1), 0.12, jitter.between(1200, 2600), 1.0, 0.03, 0.004), t + 0.01,
                    0.35f / std::sqrt(float(marchers)));
        }
    }
    return s.samples;
}

Samples bugle(const std::vector<std::pair<double, double>>& notes)
{
    double total = 0.1;
    for (const auto& [hz, length] : notes)
        total += length;
    SoundBuffer s(total);
    double at = 0.02;
    for (const auto& [hz, length] : notes) {
        s.mixIn(brassNote(length - 0.02, hz), at);
        at += length;
    }
    return s.samples;
}

constexpr double kG4 = 392.0, kC5 = 523.25, kE5 = 659.25, kG5 = 783.99;

struct Recipe {
    std::string_view name;
    double peakDb;
    Samples (*make)(std::uint32_t seed);
};

const Recipe kRecipes[] = {
    {"click", 4, [](std::uint32_t seed) {
         SoundBuffer s(0.06);
         s.mixIn(noiseBurst(seed, 0.05, 3200, 2.5, 0.004), 0);
         s.mixIn(metalStrike(0.05, 1900, 0.006), 0, 0.5f);
         return s.samples;
     }},
    {"multifire hvy", 2, [](std::uint32_t seed) {
         // Several machine guns in bursts, with heavier guns among them.
         SoundBuffer s(3.2);
         HashNoise r(seed);
         for (int gun = 0; gun < 4; ++gun)
             for (double t = r.between(0, 0.4); t < 2.6;) {
                 const int rounds = 3 + int(r.uniform() * 6);
                 for (int k = 0; k < rounds && t < 2.6; ++k, t += 0.075 + r.between(0, 0.015))
                     s.mixIn(shot(hashMix(seed, std::uint32_t(gun), std::uint32_t(t * 1000)), 0.15), t, r.between(0.3f, 0.55f));
                 t += r.between(0.15f, 0.5f);
             }
         for (int k = 0; k < 5; ++k)
             s.mixIn(shot(hashMix(seed, 99, std::uint32_t(k)), 0.9), r.between(0.1f, 2.4f), 0.8f);
         return s.samples;
     }},
    {"anti-aircraft multifire", 2, [](std::uint32_t seed) {
         // Quick-firing guns in a steady beat, each round a sharp bang with a high echo.
         SoundBuffer s(3.0);
         HashNoise r(seed);
         for (int gun = 0; gun < 2; ++gun)
             for (double t = 0.05 + gun * 0.13; t < 2.4; t += 0.26 + r.between(-0.02f, 0.02f)) {
                 s.mixIn(shot(hashMix(seed, std::uint32_t(gun), std::uint32_t(t * 1000)), 0.6), t, 0.7f);
                 s.mixIn(noiseBurst(hashMix(seed, 5, std::uint32_t(t * 1000)), 0.4, 900, 1.5, 0.12, 0.02), t + 0.12, 0.2f);
             }
         return s.samples;
     }},
    {"explosion1", 1.5, [](std::uint32_t seed) { return explosion(seed, 2.2, 1.0); }},
    {"explosion2", 1.5, [](std::uint32_t seed) { return explosion(seed, 2.8, 1.4); }},
    {"explosion3", 1.5, [](std::uint32_t seed) { return explosion(seed, 1.6, 0.7); }},
    {"explosion4", 1.5, [](std::uint32_t seed) {
         // A salvo: three blasts close together.
         SoundBuffer s(3.4);
         s.mixIn(explosion(seed, 2.4, 1.0), 0);
         s.mixIn(explosion(hashMix(seed, 1), 2.2, 0.9), 0.35, 0.8f);
         s.mixIn(explosion(hashMix(seed, 2), 2.0, 0.8), 0.9, 0.7f);
         return s.samples;
     }},
    {"fire2", 2, [](std::uint32_t seed) {
         SoundBuffer s(1.4);
         s.mixIn(shot(seed, 1.0), 0);
         s.mixIn(noiseBurst(hashMix(seed, 3), 1.0, 350, 0.8, 0.25, 0.03), 0.18, 0.3f);  // the echo
         return s.samples;
     }},
    {"nuke", 1.5, [](std::uint32_t seed) {
         // A flash crack, then a roar that swells and rolls on for seconds.
         SoundBuffer s(6.8);
         HashNoise noise(seed);
         LowPass a(200), b(200);
         for (std::size_t i = 0; i < s.size(); ++i) {
             const double t = double(i) / kSoundRate;
             a.setCutoff(60 + 500 * std::exp(-t / 1.2));
             b.setCutoff(50 + 350 * std::exp(-t / 1.5));
             const double envelope = std::min(1.0, t / 0.4) * std::exp(-std::max(0.0, t - 0.4) / 2.2);
             s.samples[i] = float(b(a(noise.next())) * envelope * 6);
         }
         s.mixIn(explosion(hashMix(seed, 1), 3.0, 2.0), 0, 0.8f);
         s.mixIn(thump(hashMix(seed, 2), 3.0, 60, 22, 1.2), 0.05, 0.8f);
         return s.samples;
     }},
    {"railrd repair", 2, [](std::uint32_t seed) {
         // A hammer on a rail: four ringing strikes, the last one hardest.
         SoundBuffer s(3.0);
         HashNoise r(seed);
         for (int k = 0; k < 4; ++k) {
             const double t = 0.05 + k * 0.62 + r.between(-0.03f, 0.03f);
             s.mixIn(metalStrike(0.9, 812 + r.between(-8, 8), 0.22), t, k == 3 ? 1.0f : 0.75f);
             s.mixIn(noiseBurst(hashMix(seed, std::uint32_t(k)), 0.05, 3000, 1, 0.008), t, 0.6f);
         }
         return s.samples;
     }},
    {"teletype", 3, [](std::uint32_t seed) {
         // Keys clacking in uneven runs over the hum of the motor.
         SoundBuffer s(2.4);
         HashNoise r(seed);
         for (double t = 0.02; t < 2.2; t += r.between(0.05f, 0.11f)) {
             s.mixIn(noiseBurst(hashMix(seed, std::uint32_t(t * 1000)), 0.04, r.between(2200, 3400), 2.5, 0.006), t, 0.8f);
             s.mixIn(metalStrike(0.03, 1250, 0.005), t, 0.2f);
             if (r.uniform() < 0.08)
                 t += 0.25;  // the carriage comes back
         }
         SoundBuffer hum(2.4);
         for (std::size_t i = 0; i < hum.size(); ++i)
             hum.samples[i] = float(0.05 * std::sin(2 * M_PI * 100 * double(i) / kSoundRate));
         s.mixIn(hum.samples, 0);
         return s.samples;
     }},
    {"errorbuzz", 3, [](std::uint32_t seed) {
         SoundBuffer s(0.4);
         LowPass soft(2500);
         HashNoise noise(seed);
         for (std::size_t i = 0; i < s.size(); ++i) {
             const double t = double(i) / kSoundRate;
             const double square = (std::fmod(t * 120, 1.0) < 0.5 ? 1 : -1) + 0.6 * (std::fmod(t * 181, 1.0) < 0.5 ? 1 : -1);
             s.samples[i] = soft(float(square + 0.1 * noise.next()));
         }
         return s.samples;
     }},
    {"advance", 2, [](std::uint32_t) { return bugle({{kG4, 0.22}, {kC5, 0.22}, {kE5, 0.22}, {kG5, 0.75}}); }},
    {"retreat", 2, [](std::uint32_t) { return bugle({{kG5, 0.35}, {kE5, 0.35}, {kC5, 0.35}, {kG4, 0.9}}); }},
    {"airplanes2", 2, [](std::uint32_t seed) {
         // A flight of propeller aircraft, slightly out of tune with one another.
         SoundBuffer s(3.8);
         for (int k = 0; k < 3; ++k)
             s.mixIn(engine(hashMix(seed, std::uint32_t(k)), 3.8, 92 + 7 * k, 700, [](double t) { return passing(t, 3.8); },
                            [k](double t) { return 1 + 0.03 * std::sin(t * (1.3 + k)); }),
                     0, 0.5f);
         return s.samples;
     }},
    {"jet_fighter", 2, [](std::uint32_t seed) { return jet(seed, 3.0, 2600, 1000, 0.9, 500, 0.8, 0.15); }},
    {"jet_med", 2, [](std::uint32_t seed) { return jet(seed, 3.6, 1500, 800, 0.8, 300, 1.2, 0); }},
    {"airplane med", 2, [](std::uint32_t seed) {
         return engine(seed, 3.6, 78, 600, [](double t) { return passing(t, 3.6); },
                       [](double t) { return 1.04 - 0.05 * t / 3.6; });  // the pitch falls as it goes by
     }},
    {"foot1", 3, [](std::uint32_t seed) { return footsteps(seed, 2.4, 1.8, 3); }},
    {"foot2", 3, [](std::uint32_t seed) { return footsteps(seed, 2.4, 2.0, 12); }},
    {"truck1", 2, [](std::uint32_t seed) {
         return engine(seed, 3.2, 28, 260, [](double t) { return std::min(1.0, t / 0.4) * std::min(1.0, (3.2 - t) / 0.5); },
                       [](double t) { return t < 1.6 ? 1 + 0.4 * t / 1.6 : 1.05 + 0.3 * (t - 1.6) / 1.6; });  // a gear change
     }},
    {"truck2", 2, [](std::uint32_t seed) {
         return engine(seed, 3.4, 22, 200, [](double t) { return std::min(1.0, t / 0.5) * std::min(1.0, (3.4 - t) / 0.6); },
                       [](double t) { return 1 + 0.25 * std::sin(t * 0.9); });
     }},
    {"troops_truck", 2, [](std::uint32_t seed) {
         SoundBuffer s(3.4);
         s.mixIn(engine(seed, 3.4, 25, 230, [](double t) { return std::min(1.0, t / 0.4) * std::min(1.0, (3.4 - t) / 0.5); },
                        [](double t) { return 1 + 0.3 * t / 3.4; }),
                 0);
         // Rattles of kit in the back.
         HashNoise r(hashMix(seed, 1));
         for (double t = 0.3; t < 3.0; t += r.between(0.15f, 0.4f))
             s.mixIn(metalStrike(0.08, r.between(900, 1500), 0.015), t, 0.15f);
         return s.samples;
     }},
    {"navalmv5", 2, [](std::uint32_t seed) {
         // A ship's diesel under the wash of the bow wave.
         SoundBuffer s(3.8);
         s.mixIn(engine(seed, 3.8, 14, 150, [](double t) { return std::min(1.0, t / 0.6) * std::min(1.0, (3.8 - t) / 0.6); },
                        [](double) { return 1.0; }),
                 0, 0.8f);
         HashNoise noise(hashMix(seed, 1));
         LowPass wash(700);
         for (std::size_t i = 0; i < s.size(); ++i) {
             const double t = double(i) / kSoundRate;
             const double swell = 0.6 + 0.4 * std::sin(2 * M_PI * t / 2.3);
             s.samples[i] += float(wash(noise.next()) * swell * 1.4 * std::min(1.0, t / 0.6) * std::min(1.0, (3.8 - t) / 0.6));
         }
         return s.samples;
     }},
    {"railmv1", 2, [](std::uint32_t seed) {
         // A train pulling away: chuffs speeding up and the wheels' double clack on the joints.
         SoundBuffer s(3.8);
         double t = 0.05, gap = 0.42;
         for (int k = 0; t < 3.5; ++k, t += gap, gap = std::max(0.18, gap * 0.93))
             s.mixIn(noiseBurst(hashMix(seed, std::uint32_t(k)), 0.4, 700, 0.7, 0.09, 0.01), t, 0.9f);
         for (double c = 0.6; c < 3.6; c += 0.55) {
             s.mixIn(metalStrike(0.1, 420, 0.02), c, 0.35f);
             s.mixIn(metalStrike(0.1, 440, 0.02), c + 0.11, 0.3f);
         }
         return s.samples;
     }},
    {"Helicopter", 2, [](std::uint32_t seed) {
         // Rotor blades chopping the air five times a second over a turbine whine.
         SoundBuffer s(3.6);
         HashNoise noise(seed);
         LowPass chop(600);
         for (std::size_t i = 0; i < s.size(); ++i) {
             const double t = double(i) / kSoundRate;
             const double f = std::fmod(t * 5.2, 1.0);
             const double blade = std::exp(-f * 9);
             const double whine = 0.08 * std::sin(2 * M_PI * 2400 * t) + 0.05 * std::sin(2 * M_PI * 3700 * t);
             s.samples[i] = float((chop(noise.next()) * 3 * (0.25 + blade) + whine) * passing(t, 3.6));
         }
         return s.samples;
     }},
};

// A distant battle, 30 seconds that join end to start: a low bed of noise (filtered twice round,
// so the filter has settled before the part kept), far guns and explosions placed round the loop.
Samples battleNoise(std::uint32_t seed, int index)
{
    constexpr double kSeconds = 30;
    SoundBuffer s(kSeconds);
    const std::size_t n = s.size();
    HashNoise first(seed);
    std::vector<float> white(n);
    for (float& w : white)
        w = first.next();
    LowPass a(140), b(140);
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < n; ++i) {
            const float v = b(a(white[i]));
            if (pass == 1)
                s.samples[i] = v * 2.2f;
        }
    HashNoise r(hashMix(seed, 1));
    const int blasts = 14 + 4 * index;
    for (int k = 0; k < blasts; ++k) {
        Samples far = explosion(hashMix(seed, 2, std::uint32_t(k)), 2.5, 1.5);
        LowPass distance(r.between(250, 600));
        for (float& v : far)
            v = distance(v);
        s.mixIn(far, r.between(0, float(kSeconds)), r.between(0.15f, 0.5f), true);
    }
    for (int k = 0; k < 60 + 10 * index; ++k) {
        const double t = r.between(0, float(kSeconds));
        Samples crack = shot(hashMix(seed, 3, std::uint32_t(k)), 0.3);
        LowPass distance(900);
        for (float& v : crack)
            v = distance(v);
        for (int burst = 0; burst < 1 + int(r.uniform() * 5); ++burst)
            s.mixIn(crack, t + burst * 0.09, r.between(0.04f, 0.12f), true);
    }
    return s.samples;
}

ArtFile soundFile(std::string_view name, double cost, std::function<SoundBuffer()> make, double peakDb, bool loop)
{
    return {std::string(name) + ".ogg", std::string(name), "sounds", "ogg", ArtRoot::sounds, {}, cost,
            [name, make, peakDb, loop] {
                SoundBuffer sound = make();
                finishSound(sound, peakDb, !loop);
                // The coding moves the peak (short bright sounds lose some, noise gains): it is
                // measured on the decoded sound and the level set again until it is in place.
                QByteArray bytes = encodeVorbis(sound.samples, nameSeed(name));
                for (int attempt = 0; attempt < 3; ++attempt) {
                    float peak = 0;
                    for (float v : decodeVorbis(bytes))
                        peak = std::max(peak, std::abs(v));
                    const double error = peakDb + 20 * std::log10(std::max(peak, 1e-6f));
                    if (std::abs(error) < 0.4)
                        break;
                    const float gain = float(std::pow(10.0, -error / 20));
                    for (float& v : sound.samples)
                        v *= gain;
                    bytes = encodeVorbis(sound.samples, nameSeed(name));
                }
                return bytes;
            }};
}

SoundBuffer buffered(Samples samples)
{
    SoundBuffer s(0);
    s.samples = std::move(samples);
    return s;
}

}  // namespace

std::vector<ArtFile> soundFiles()
{
    std::vector<ArtFile> files;
    for (std::string_view name : soundEffectNames()) {
        const auto recipe = std::find_if(std::begin(kRecipes), std::end(kRecipes), [&](const Recipe& r) { return r.name == name; });
        if (recipe == std::end(kRecipes))
            throw ArtError("sound \"" + std::string(name) + "\": no recipe to make it");
        files.push_back(soundFile(name, 3e5, [recipe, name] { return buffered(recipe->make(nameSeed(name))); },
                                  recipe->peakDb, false));
    }
    const auto rumbles = battleNoiseTrackNames();
    for (std::size_t i = 0; i < rumbles.size(); ++i) {
        const std::string_view name = rumbles[i];
        files.push_back(soundFile(name, 5e6, [name, i] { return buffered(battleNoise(nameSeed(name), int(i))); }, 4, true));
    }
    return files;
}

void writeSoundReview(const std::string& soundFolder, const std::string& reviewFolder)
{
    // Each sound's waveform as decoded from its file: the peak envelope per column, the
    // −1 and −6 dBFS lines, its length and peak.
    std::vector<std::string> names;
    for (std::string_view n : soundEffectNames())
        names.emplace_back(n);
    for (std::string_view n : battleNoiseTrackNames())
        names.emplace_back(n);
    constexpr int kW = 640, kH = 70, kGap = 8;
    QImage page(kW + 20, int(names.size()) * (kH + kGap + 14) + 10, QImage::Format_RGB32);
    page.fill(QColor(40, 42, 44));
    QPainter p(&page);
    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    p.setFont(font);
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::ifstream in(soundFolder + "/" + names[i] + ".ogg", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::vector<float> pcm = decodeVorbis(QByteArray(bytes.data(), qsizetype(bytes.size())));
        const int top = 10 + int(i) * (kH + kGap + 14);
        float peak = 0;
        for (float v : pcm)
            peak = std::max(peak, std::abs(v));
        const double seconds = double(pcm.size()) / kSoundRate;
        char label[160];
        std::snprintf(label, sizeof label, "%s   %.2f s   peak %.1f dBFS", names[i].c_str(), seconds,
                      peak > 0 ? 20 * std::log10(peak) : -99.0);
        p.setPen(QColor(236, 236, 230));
        p.drawText(10, top + 11, QString::fromUtf8(label));
        const QRect box(10, top + 14, kW, kH);
        p.fillRect(box, QColor(24, 26, 28));
        p.setPen(QColor(90, 60, 60));
        for (double db : {-1.0, -6.0})
            for (int sign : {-1, 1}) {
                const int y = box.center().y() - int(sign * std::pow(10, db / 20) * kH / 2);
                p.drawLine(box.left(), y, box.right(), y);
            }
        if (pcm.empty())
            continue;
        // Seven seconds across, so lengths compare at a glance.
        p.setPen(QColor(120, 200, 140));
        const double perColumn = 7.0 * kSoundRate / kW;
        for (int x = 0; x < kW; ++x) {
            const std::size_t from = std::size_t(x * perColumn), to = std::min(pcm.size(), std::size_t((x + 1) * perColumn));
            if (from >= pcm.size())
                break;
            float lo = 0, hi = 0;
            for (std::size_t k = from; k < to; ++k) {
                lo = std::min(lo, pcm[k]);
                hi = std::max(hi, pcm[k]);
            }
            p.drawLine(box.left() + x, box.center().y() - int(hi * kH / 2), box.left() + x, box.center().y() - int(lo * kH / 2));
        }
    }
    p.end();
    std::filesystem::create_directories(reviewFolder);
    writeFileAtomically(reviewFolder + "/sounds.png", encodeQuickPng(page));
}

// The pieces the sound effects are built from: a mono sample buffer, our own hash noise,
// filters, envelopes and a few voices, and the Ogg Vorbis encoding of the result.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

inline constexpr int kSoundRate = 22050;

struct SoundBuffer {
    std::vector<float> samples;
    explicit SoundBuffer(double seconds) : samples(std::size_t(seconds * kSoundRate + 0.5), 0.0f) {}
    std::size_t size() const { return samples.size(); }
    // Adds `other` starting at `seconds`; with `wrap` what runs past the end comes in at the start
    // (for loops).
    void mixIn(const std::vector<float>& other, double seconds, float gain = 1.0f, bool wrap = false);
};

// Noise in -1 … 1 from our hash: the same seed always gives the same sound.
class HashNoise {
public:
    explicit HashNoise(std::uint32_t seed) : seed_(seed) {}
    float next();                   // white, -1 … 1
    float uniform();                // 0 … 1
    float between(float a, float b) { return a + (b - a) * uniform(); }

private:
    std::uint32_t seed_;
    std::uint32_t count_ = 0;
};

// A one-pole low pass at `cutoff` hertz.
class LowPass {
public:
    explicit LowPass(double cutoff);
    void setCutoff(double cutoff);
    float operator()(float x) { return y_ += a_ * (x - y_); }

private:
    float a_ = 0;
    float y_ = 0;
};

// A resonant band pass (state-variable), centre `centre` hertz, quality `q`.
class BandPass {
public:
    BandPass(double centre, double q);
    void setCentre(double centre);
    float operator()(float x);

private:
    float f_ = 0;
    float damp_;
    float low_ = 0;
    float band_ = 0;
};

// A strike: noise through a band pass with an exponential decay, `seconds` long.
std::vector<float> noiseBurst(std::uint32_t seed, double seconds, double centre, double q, double decay,
                              double attack = 0.001);
// A low thump: a falling sine with a short noise edge.
std::vector<float> thump(std::uint32_t seed, double seconds, double startHz, double endHz, double decay);
// A ringing metal strike: inharmonic partials decaying at their own rates.
std::vector<float> metalStrike(double seconds, double baseHz, double decay);
// A brass note: a few harmonics with a soft attack and a slight vibrato.
std::vector<float> brassNote(double seconds, double hz);

// The finish of every effect: scaled so its peak is `peakDb` below full scale, with 5-ms fades
// at both ends (not for loops, which are joined instead).
void finishSound(SoundBuffer& sound, double peakDb, bool fades = true);
// Ogg Vorbis, mono, the stream's serial number given (from the name, so the bytes never change).
QByteArray encodeVorbis(const std::vector<float>& samples, std::uint32_t serial);
// The samples of an Ogg Vorbis file; empty when it cannot be read.
std::vector<float> decodeVorbis(const QByteArray& bytes);

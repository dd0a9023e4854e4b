// Streamed sound buffers: a buffer played as two halves in a loop, the half the play cursor has
// left being refilled from an open WAV file on every service pass of the sound machine.
#pragma once
#include <cstdint>

#include "Game/sndlib/snddriv.h"

// A buffer as SB_create_buffer makes it with the open file attached (positioned at its sample
// data); null on failure, and the file is closed then.
SoundBuffer* SB_create_streamed_buffer(SoundBuffer** owner, FileHandle file, int32_t channels, int32_t samples_per_sec,
                                       int32_t bits, uint32_t length);
int32_t SB_play_streamed_buffer(SoundBuffer* buffer, int32_t destroy_when_done);
void SB_set_streamed_loop(SoundBuffer* buffer, int32_t data_offset);
// Count bytes of the caller's memory (at most half a buffer) become the complete half to load
// next, padded with silence.
void SB_set_stream_data(SoundBuffer* buffer, uint8_t* memory, uint32_t count);
void SB_service_stream(SoundBuffer* buffer);
int32_t SB_refill_stream_half(SoundBuffer* buffer, uint32_t offset, int32_t last_filled);
void SB_finish_stream_half(SoundBuffer* buffer);
void SB_read_stream(SoundBuffer* buffer, int32_t from_loop_point);
// The end-of-stream test: stops the buffer once the cursor enters the half that got no data.
void SB_check_stream_end(SoundBuffer* buffer);

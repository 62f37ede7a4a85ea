/*
 * Stands in for libVLC's C functions, so that code can call them without the library being opened
 * at program start. A call enters the forwarding definition of that name, which on its first use
 * goes through resolved() and resolve() to load(), and from then on calls through the pointer it
 * kept. The library object, the outcome of the load, the error text and the pointers live in
 * function-local statics, so each comes into being on first use, and whichever thread calls first
 * pays for the load.
 */
#include "ZLVVlcLibrary.h"

#include "platform/ZLVLogging.h"

#include <vlc/vlc.h>

#include <QDebug>
#include <QLibrary>

namespace {

// Creating the QLibrary only records the name; load() does the opening. Its destructor at process
// exit does not unload the library, so pointers resolved earlier stay usable for players released
// late in shutdown.
QLibrary& library()
{
    static QLibrary vlc(QString::fromLatin1(ZLVVlcLibrary::kFileName));
    return vlc;
}

// Written only when the one-time load fails. Being a local static, the string is constructed
// before that first write, whichever caller comes first.
QString& loadErrorText()
{
    static QString text;
    return text;
}

// Declared without a definition, so that a type other than a plain function pointer stops the
// build.
template <typename Function>
struct ResultOf;

// Picks the return type out of a function pointer type: float (*)(libvlc_media_player_t*), as for
// libvlc_media_player_get_rate, gives float. The forwarding definitions use it for their own
// return type and for the zero they fall back to.
template <typename Result, typename... Arguments>
struct ResultOf<Result (*)(Arguments...)> {
    using type = Result;
};

// The cast is unchecked: a call through the result is correct only when Function is the type the
// library has under that name. The macro below takes both from one token, the type coming from the
// declaration in vlc/vlc.h. A null from resolve() stays null.
template <typename Function>
Function resolved(const char* name)
{
    return reinterpret_cast<Function>(ZLVVlcLibrary::resolve(name));
}

} // namespace

bool ZLVVlcLibrary::load()
{
    // The initialiser runs once, and threads that call in meanwhile wait for its result. A failure
    // is kept too: later calls return false without another attempt, and the warning is logged
    // once.
    static const bool loaded = [] {
        if (library().load())
            return true;
        loadErrorText() = library().errorString();
        qCWarning(zlvPlaybackLog).noquote() << "libVLC not loaded:" << loadErrorText();
        return false;
    }();
    return loaded;
}

QString ZLVVlcLibrary::loadError()
{
    // Starts no load itself, so an empty text means success only after load() has been called.
    return loadErrorText();
}

QFunctionPointer ZLVVlcLibrary::resolve(const char* name)
{
    // QLibrary::resolve would try to load the library on its own; asking load() first keeps a
    // failed load from being repeated for each function.
    return load() ? library().resolve(name) : nullptr;
}

// One definition a libVLC function: its name, parameters and the arguments passed on. Each finds
// the library's function once; without it, the call returns its type's zero (void: nothing).
#define ZLV_VLC_FORWARD(name, parameters, arguments)                                                 \
    ResultOf<decltype(&name)>::type name parameters                                                  \
    {                                                                                               \
        static const auto function = resolved<decltype(&name)>(#name);                               \
        return function ? function arguments : ResultOf<decltype(&name)>::type();                  \
    }

// The parameter types must match the declaration in vlc/vlc.h, whose C linkage the definition
// takes on; a differing list would make an overload and leave &name ambiguous. Without the
// library, libvlc_media_player_get_rate gives 0.0f and libvlc_get_version a null pointer, while
// output parameters stay untouched: when libvlc_media_tracks_get returns 0 this way, the caller's
// track pointer still holds what it was set to before. A null lookup is kept like a found one and
// not repeated.
ZLV_VLC_FORWARD(libvlc_audio_get_track_description, (libvlc_media_player_t* p_mi), (p_mi))
ZLV_VLC_FORWARD(libvlc_audio_set_mute, (libvlc_media_player_t* p_mi, int status), (p_mi, status))
ZLV_VLC_FORWARD(libvlc_audio_set_volume, (libvlc_media_player_t* p_mi, int i_volume), (p_mi, i_volume))
ZLV_VLC_FORWARD(libvlc_event_attach, (libvlc_event_manager_t* p_event_manager, libvlc_event_type_t i_event_type, libvlc_callback_t f_callback, void* user_data), (p_event_manager, i_event_type, f_callback, user_data))
ZLV_VLC_FORWARD(libvlc_event_detach, (libvlc_event_manager_t* p_event_manager, libvlc_event_type_t i_event_type, libvlc_callback_t f_callback, void* p_user_data), (p_event_manager, i_event_type, f_callback, p_user_data))
ZLV_VLC_FORWARD(libvlc_get_version, (), ())
ZLV_VLC_FORWARD(libvlc_log_get_context, (const libvlc_log_t* ctx, const char** module, const char** file, unsigned* line), (ctx, module, file, line))
ZLV_VLC_FORWARD(libvlc_log_set, (libvlc_instance_t* p_instance, libvlc_log_cb cb, void* data), (p_instance, cb, data))
ZLV_VLC_FORWARD(libvlc_media_add_option, (libvlc_media_t* p_md, const char* psz_options), (p_md, psz_options))
ZLV_VLC_FORWARD(libvlc_media_get_duration, (libvlc_media_t* p_md), (p_md))
ZLV_VLC_FORWARD(libvlc_media_get_stats, (libvlc_media_t* p_md, libvlc_media_stats_t* p_stats), (p_md, p_stats))
ZLV_VLC_FORWARD(libvlc_media_new_location, (libvlc_instance_t* p_instance, const char* psz_mrl), (p_instance, psz_mrl))
ZLV_VLC_FORWARD(libvlc_media_new_path, (libvlc_instance_t* p_instance, const char* path), (p_instance, path))
ZLV_VLC_FORWARD(libvlc_media_player_event_manager, (libvlc_media_player_t* p_mi), (p_mi))
ZLV_VLC_FORWARD(libvlc_media_player_get_length, (libvlc_media_player_t* p_mi), (p_mi))
ZLV_VLC_FORWARD(libvlc_media_player_get_media, (libvlc_media_player_t* p_mi), (p_mi))
ZLV_VLC_FORWARD(libvlc_media_player_get_position, (libvlc_media_player_t* p_mi), (p_mi))
ZLV_VLC_FORWARD(libvlc_media_player_get_rate, (libvlc_media_player_t* p_mi), (p_mi))
ZLV_VLC_FORWARD(libvlc_media_player_get_state, (libvlc_media_player_t* p_mi), (p_mi))
ZLV_VLC_FORWARD(libvlc_media_player_get_time, (libvlc_media_player_t* p_mi), (p_mi))
ZLV_VLC_FORWARD(libvlc_media_player_has_vout, (libvlc_media_player_t* p_mi), (p_mi))
ZLV_VLC_FORWARD(libvlc_media_player_new, (libvlc_instance_t* p_libvlc_instance), (p_libvlc_instance))
ZLV_VLC_FORWARD(libvlc_media_player_new_from_media, (libvlc_media_t* p_md), (p_md))
ZLV_VLC_FORWARD(libvlc_media_player_next_frame, (libvlc_media_player_t* p_mi), (p_mi))
ZLV_VLC_FORWARD(libvlc_media_player_play, (libvlc_media_player_t* p_mi), (p_mi))
ZLV_VLC_FORWARD(libvlc_media_player_release, (libvlc_media_player_t* p_mi), (p_mi))
ZLV_VLC_FORWARD(libvlc_media_player_set_media, (libvlc_media_player_t* p_mi, libvlc_media_t* p_md), (p_mi, p_md))
ZLV_VLC_FORWARD(libvlc_media_player_set_pause, (libvlc_media_player_t* mp, int do_pause), (mp, do_pause))
ZLV_VLC_FORWARD(libvlc_media_player_set_position, (libvlc_media_player_t* p_mi, float f_pos), (p_mi, f_pos))
ZLV_VLC_FORWARD(libvlc_media_player_set_rate, (libvlc_media_player_t* p_mi, float rate), (p_mi, rate))
ZLV_VLC_FORWARD(libvlc_media_player_set_time, (libvlc_media_player_t* p_mi, libvlc_time_t i_time), (p_mi, i_time))
ZLV_VLC_FORWARD(libvlc_media_player_stop, (libvlc_media_player_t* p_mi), (p_mi))
ZLV_VLC_FORWARD(libvlc_media_release, (libvlc_media_t* p_md), (p_md))
ZLV_VLC_FORWARD(libvlc_media_tracks_get, (libvlc_media_t* p_md, libvlc_media_track_t*** tracks), (p_md, tracks))
ZLV_VLC_FORWARD(libvlc_media_tracks_release, (libvlc_media_track_t** p_tracks, unsigned i_count), (p_tracks, i_count))
ZLV_VLC_FORWARD(libvlc_new, (int argc, const char* const* argv), (argc, argv))
ZLV_VLC_FORWARD(libvlc_release, (libvlc_instance_t* p_instance), (p_instance))
ZLV_VLC_FORWARD(libvlc_track_description_list_release, (libvlc_track_description_t* p_track_description), (p_track_description))
ZLV_VLC_FORWARD(libvlc_video_get_size, (libvlc_media_player_t* p_mi, unsigned num, unsigned* px, unsigned* py), (p_mi, num, px, py))
ZLV_VLC_FORWARD(libvlc_video_set_callbacks, (libvlc_media_player_t* mp, libvlc_video_lock_cb lock, libvlc_video_unlock_cb unlock, libvlc_video_display_cb display, void* opaque), (mp, lock, unlock, display, opaque))
ZLV_VLC_FORWARD(libvlc_video_set_format, (libvlc_media_player_t* mp, const char* chroma, unsigned width, unsigned height, unsigned pitch), (mp, chroma, width, height, pitch))
ZLV_VLC_FORWARD(libvlc_video_set_format_callbacks, (libvlc_media_player_t* mp, libvlc_video_format_cb setup, libvlc_video_cleanup_cb cleanup), (mp, setup, cleanup))
ZLV_VLC_FORWARD(libvlc_video_take_snapshot, (libvlc_media_player_t* p_mi, unsigned num, const char* psz_filepath, unsigned int i_width, unsigned int i_height), (p_mi, num, psz_filepath, i_width, i_height))

#undef ZLV_VLC_FORWARD

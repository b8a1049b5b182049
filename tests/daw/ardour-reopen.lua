-- A project reopens exactly in Ardour: run by ardour-reopen.sh through Ardour's headless Lua session
-- tool, once to create and save a session and once to reopen it.
--
--   ardour7-lua ardour-reopen.lua create SESSION_DIR VST3|LV2
--   ardour7-lua ardour-reopen.lua reopen SESSION_DIR VST3|LV2
--   ardour7-lua ardour-reopen.lua compare SESSION_DIR VST3|LV2
--
-- "create" makes a session with a stereo track holding a test tone generator (ardour-test-tone.lua)
-- and the plug-in behind it, selects program 3 in Ardour's preset list, sets six parameters (the
-- stepped model and oversampling among them) and saves. "reopen" opens the session, lets audio run,
-- reads the program and the values through Ardour, saves again, reads the plug-in's own state from
-- the saved session and bounces the track twice, before and after the plug-in, into
-- SESSION_DIR/bounce-in.wav and bounce-out.wav; it writes the renderer's options for the same
-- settings to SESSION_DIR/render-options. "compare" checks SESSION_DIR/rendered.wav, which
-- trakvel-render made from bounce-in.wav, against bounce-out.wav. Any failure ends the run with a
-- message and a non-zero exit.

local phase, sessionDir, format = arg[1], arg[2], arg[3]
local kSessionName = "reopen"
local kTrackName = "Guitar"
local kProgram = 3
local kPluginName = "Trakvel QX7215"
local kToneName = "Trakvel Test Tone"
local kBounceSamples = 48000

-- The values set, and the texts the plug-in writes for them in its state (five decimals; the model
-- and oversampling factor as their indices). onBypass and dryWet keep their defaults.
local kSettings = {
  { id = "inputVol",       value = 0.55,       text = "0.55000" },
  { id = "distortionType", value = 0.5,        text = "2" },
  { id = "distortion",     value = 0.8,        text = "0.80000" },
  { id = "tone",           value = 0.615,      text = "0.61500" },
  { id = "level",          value = 0.4,        text = "0.40000" },
  { id = "oversampling",   value = 0.33333334, text = "1" },
}
local kPropertyOrder = { "onBypass", "inputVol", "distortionType", "distortion", "tone", "level", "dryWet", "oversampling" }

-- The texts expected in the active slot of the program: the settings and two defaults.
local kStateTexts = { onBypass = "true", dryWet = "1.00000" }
for _, setting in ipairs (kSettings) do kStateTexts[setting.id] = setting.text end

local failures = 0

local function fail (message)
  io.stderr:write (string.format ("FAIL [%s %s] %s\n", format, phase, message))
  failures = failures + 1
end

local function finish ()
  if Session then close_session () end
  if failures > 0 then os.exit (1) end
  print (string.format ("ok [%s %s]", format, phase))
  os.exit (0)
end

local function check (condition, message)
  if not condition then fail (message) end
  return condition
end

local function require_ (condition, message)
  if not condition then
    fail (message)
    finish ()
  end
end

local function readFile (path)
  local f = io.open (path, "rb")
  if not f then return nil end
  local text = f:read ("a")
  f:close ()
  return text
end

-- Standard base64 (Ardour's VST3 chunk).
local function decodeBase64 (text)
  local alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
  local out, acc, bits = {}, 0, 0
  for c in text:gmatch ("[%w%+/]") do
    acc = (acc << 6) | (alphabet:find (c, 1, true) - 1)
    bits = bits + 6
    if bits >= 8 then
      bits = bits - 8
      out[#out + 1] = string.char ((acc >> bits) & 0xff)
    end
  end
  return table.concat (out)
end

-- The framework's own base64 ("SIZE.TEXT", six bits per character, least significant bits first),
-- in which its LV2 wrapper stores the plug-in's state.
local function decodeFrameworkBase64 (text)
  local alphabet = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"
  local size, data = text:match ("^(%d+)%.(.*)$")
  if not size then return nil end
  local out, acc, bits = {}, 0, 0
  for i = 1, #data do
    local v = alphabet:find (data:sub (i, i), 1, true)
    if not v then return nil end
    acc = acc | ((v - 1) << bits)
    bits = bits + 6
    while bits >= 8 and #out < tonumber (size) do
      out[#out + 1] = string.char (acc & 0xff)
      acc = acc >> 8
      bits = bits - 8
    end
  end
  return table.concat (out)
end

-- The plug-in's document inside its state block ("VC2!", little-endian length, text).
local function patchTextIn (bytes)
  local start = bytes and bytes:find ("VC2!", 1, true)
  if not start then return nil end
  local length = string.unpack ("<I4", bytes, start + 4)
  return bytes:sub (start + 8, start + 7 + length)
end

-- The plug-in's document from a saved session file: the VST3 chunk, or the LV2 state that the
-- session's plug-in record points at.
local function savedPatchText ()
  local xml = readFile (sessionDir .. "/" .. kSessionName .. ".ardour")
  if not xml then return nil, "no session file" end

  if format == "VST3" then
    local chunk = xml:match ("<chunk>%s*([^<]-)%s*</chunk>")
    if not chunk then return nil, "no VST3 chunk in the session file" end
    return patchTextIn (decodeBase64 (chunk)), "no plug-in state in the VST3 chunk"
  end

  local id, rest = xml:match ('<Processor id="(%d+)" name="' .. kPluginName .. '"(.-)</Processor>')
  local stateDir = rest and rest:match ('<lv2 [^>]-state%-dir="([^"]+)"')
  if not stateDir then return nil, "no LV2 state directory in the session file" end
  local ttl = readFile (sessionDir .. "/plugins/" .. id .. "/" .. stateDir .. "/state.ttl")
  local literal = ttl and ttl:match (':StateString>%s*"([^"]+)"')
  if not literal then return nil, "no plug-in state in " .. stateDir .. "/state.ttl" end
  return patchTextIn (decodeFrameworkBase64 (literal)), "no plug-in state in the LV2 literal"
end

-- Program and values of the active slot of the current program, read from the document by
-- position as the plug-in reads it.
local function checkPatchText (text, where)
  local current = tonumber (text:match ('<Properties[^>]-activePreset="(%d+)"'))
  check (current == kProgram, string.format ("%s: current program %s, expected %d", where, tostring (current), kProgram))
  local properties = text:match ("<Properties[^>]*>(.*)</Properties>") or ""
  local index = 0
  for presetBody in properties:gmatch ("<Preset [^>]*>(.-)</Preset>") do
    if index == kProgram then
      local slot = tonumber (properties:match ('<Preset preset="' .. kProgram .. '" activeChannel="(%d)"'))
      local channels = {}
      for channel in presetBody:gmatch ("<Channel [^>]*>(.-)</Channel>") do channels[#channels + 1] = channel end
      local values = channels[(slot or 0) + 1] or ""
      local position = 0
      for property, value in values:gmatch ('<Value property="([^"]+)"[^>]*>([^<]*)</Value>') do
        position = position + 1
        check (property == kPropertyOrder[position], string.format ("%s: value %d is %s", where, position, property))
        check (value == kStateTexts[property], string.format ("%s: %s is %s, expected %s", where, property, value, tostring (kStateTexts[property])))
      end
      check (position == #kPropertyOrder, string.format ("%s: %d values in the active slot", where, position))
    end
    index = index + 1
  end
  check (index == 12, string.format ("%s: %d programs in the state", where, index))
end

local function checkSavedState (where)
  local text, problem = savedPatchText ()
  if check (text ~= nil, where .. ": " .. tostring (problem)) then checkPatchText (text, where) end
end

-- Ardour's controls of the plug-in: by parameter index for VST3; by property control for LV2,
-- whose controls are the framework's patch properties (named "property-<plug-in URI>:<id>").
local function controlOf (proc, plug, id)
  if format == "VST3" then
    for i = 0, plug:parameter_count () - 1 do
      if plug:parameter_label (i) == id then return i end
    end
    return nil
  end
  local automatable = proc:to_automatable ()
  for parameter in automatable:all_automatable_params ():iter () do
    local control = automatable:automation_control (parameter, false)
    if not control:isnil () and control:name ():sub (-(#id + 1)) == ":" .. id then return control end
  end
  return nil
end

local function setValue (proc, plug, id, value)
  local control = controlOf (proc, plug, id)
  require_ (control ~= nil, "no control for " .. id)
  if format == "VST3" then
    require_ (ARDOUR.LuaAPI.set_processor_param (proc, control, value), "cannot set " .. id)
  else
    control:set_value (value, PBD.GroupControlDisposition.NoGroup)
  end
end

local function programUri (plug)
  if format == "VST3" then return string.format ("VST3-P:%s:%04d", plug:unique_id (), kProgram) end
  return string.format ("%s:preset%d", plug:unique_id (), kProgram + 1) -- the LV2 presets count from 1
end

-- Audio runs on the Dummy backend's own thread; give it a few cycles.
local function letAudioRun () ARDOUR.LuaAPI.usleep (400000) end

local function processorOnTrack (track, name)
  for i = 0, 7 do
    local proc = track:nth_plugin (i)
    if proc:isnil () then break end
    if proc:display_name () == name then return proc end
  end
  require_ (false, "no " .. name .. " on the track")
end

-- A bounce of the track up to and including a processor, as one stereo 32-bit float WAV file.
-- Ardour writes a bounce as one mono file per channel, named after the bounce, in the session's
-- interchange folder, which is named after the session folder.
local function bounceThrough (track, proc, name, path)
  local region = track:bounce_range (0, kBounceSamples, ARDOUR.InterThreadInfo (), proc, true, name)
  require_ (not region:isnil (), "cannot bounce the track up to " .. proc:display_name ())
  local channels = {}
  for _, side in ipairs ({ "L", "R" }) do
    local wav = readFile (string.format ("%s/interchange/%s/audiofiles/%s%%%s.wav", sessionDir, sessionDir:match ("([^/]+)/*$"), name, side))
    local data = wav and wav:match ("data....(.*)$")
    require_ (data ~= nil, "no bounced file for channel " .. side)
    channels[#channels + 1] = data
  end
  require_ (#channels[1] == #channels[2] and #channels[1] == 4 * kBounceSamples, "bounced files of unexpected length")
  local frames = {}
  for i = 1, #channels[1], 4 do
    frames[#frames + 1] = channels[1]:sub (i, i + 3) .. channels[2]:sub (i, i + 3)
  end
  local data = table.concat (frames)
  local f = io.open (path, "wb")
  require_ (f ~= nil, "cannot write " .. path)
  f:write ("RIFF", string.pack ("<I4", 36 + #data), "WAVEfmt ", string.pack ("<I4I2I2I4I4I2I2", 16, 3, 2, 48000, 48000 * 8, 8, 32),
           "data", string.pack ("<I4", #data), data)
  f:close ()
end

local function samplesOf (path)
  local wav = readFile (path)
  require_ (wav ~= nil, "cannot read " .. path)
  local start = wav:find ("data", 13, true)
  require_ (start ~= nil, "no data in " .. path)
  local size = string.unpack ("<I4", wav, start + 4)
  return wav:sub (start + 8, start + 7 + size)
end

require_ (format == "VST3" or format == "LV2", "format must be VST3 or LV2")

if phase == "create" then
  require_ (create_session (sessionDir, kSessionName, 48000) ~= nil, "cannot create a session in " .. sessionDir)
  local tracks = Session:new_audio_track (2, 2, nil, 1, kTrackName, ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
  require_ (tracks:size () == 1, "cannot create a stereo track")
  local tone = ARDOUR.LuaAPI.new_luaproc (Session, kToneName)
  require_ (not tone:isnil (), "Ardour does not find the test tone script " .. kToneName)
  require_ (tracks:front ():add_processor_by_index (tone, 0, nil, true) == 0, "cannot insert the test tone")
  local proc = ARDOUR.LuaAPI.new_plugin (Session, kPluginName, format == "VST3" and ARDOUR.PluginType.VST3 or ARDOUR.PluginType.LV2, "")
  require_ (not proc:isnil (), "Ardour does not find the " .. format .. " plug-in")
  require_ (tracks:front ():add_processor_by_index (proc, 1, nil, true) == 0, "cannot insert the plug-in")
  local plug = proc:to_insert ():plugin (0)

  local preset = plug:preset_by_uri (programUri (plug))
  require_ (preset ~= nil, "no program " .. programUri (plug) .. " in Ardour's preset list")
  require_ (plug:load_preset (preset), "cannot select program " .. kProgram)
  letAudioRun ()
  for _, setting in ipairs (kSettings) do setValue (proc, plug, setting.id, setting.value) end
  letAudioRun ()

  require_ (Session:save_state ("", false, false, false, false, false) == 0, "cannot save the session")
  checkSavedState ("state saved by the new session")
  finish ()
elseif phase == "reopen" then
  require_ (load_session (sessionDir, kSessionName) ~= nil, "cannot open the session in " .. sessionDir)
  letAudioRun ()
  local track = Session:route_by_name (kTrackName)
  require_ (not track:isnil (), "no track " .. kTrackName)
  local proc = processorOnTrack (track, kPluginName)
  local plug = proc:to_insert ():plugin (0)

  check (plug:last_preset ().uri == programUri (plug), "Ardour's program is " .. plug:last_preset ().uri)
  if format == "VST3" then
    -- Reading a VST3 value is also when Ardour writes its record of the value back to the plug-in.
    for _, setting in ipairs (kSettings) do
      local value = ARDOUR.LuaAPI.get_processor_param (proc, controlOf (proc, plug, setting.id), true)
      check (math.abs (value - setting.value) < 1e-6, string.format ("Ardour reads %s = %.6f, expected %.6f", setting.id, value, setting.value))
    end
  end
  letAudioRun ()

  require_ (Session:save_state ("", false, false, false, false, false) == 0, "cannot save the reopened session")
  checkSavedState ("state saved by the reopened session")

  bounceThrough (track:to_track (), processorOnTrack (track, kToneName), "tone", sessionDir .. "/bounce-in.wav")
  bounceThrough (track:to_track (), proc, "pedal", sessionDir .. "/bounce-out.wav")
  local options = { "--block", tostring (Session:get_block_size ()) }
  for _, setting in ipairs (kSettings) do
    options[#options + 1] = "--set"
    options[#options + 1] = string.format ("%s=%.9g", setting.id, setting.value)
  end
  local f = io.open (sessionDir .. "/render-options", "w")
  f:write (table.concat (options, "\n"), "\n")
  f:close ()
  finish ()
elseif phase == "compare" then
  -- Ardour re-activates a VST3 plug-in for a bounce, which starts it from a fresh preparation as the
  -- renderer does: the bounce equals the renderer's output sample for sample. An LV2 plug-in keeps
  -- running, so its filters start the bounce with the history of the tone played before it; once
  -- that history has died away (the second half of the bounce) the two agree to rounding.
  local bounced = samplesOf (sessionDir .. "/bounce-out.wav")
  local rendered = samplesOf (sessionDir .. "/rendered.wav")
  require_ (#bounced == #rendered, string.format ("the bounce has %d bytes of samples, the renderer's output %d", #bounced, #rendered))
  local from, tolerance = 1, 0.0
  if format == "LV2" then from, tolerance = #bounced // 2 + 1, 1e-5 end
  local differing, largest, peak = 0, 0, 0
  for i = from, #bounced, 4 do
    local a, b = string.unpack ("<f", bounced, i), string.unpack ("<f", rendered, i)
    peak = math.max (peak, math.abs (a))
    largest = math.max (largest, math.abs (a - b))
    if math.abs (a - b) > tolerance then differing = differing + 1 end
  end
  print (string.format ("bounce against trakvel-render: peak %.6f, largest difference %g", peak, largest))
  check (peak > 0.01, string.format ("the bounce is silent (peak %g)", peak))
  check (differing == 0, string.format ("%d of %d samples of the bounce differ from trakvel-render's by more than %g (largest difference %g)",
                                        differing, (#bounced - from + 1) // 4, tolerance, largest))
  finish ()
else
  require_ (false, "phase must be create, reopen or compare")
end

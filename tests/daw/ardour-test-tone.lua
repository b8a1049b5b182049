ardour {
	["type"]    = "dsp",
	name        = "Trakvel Test Tone",
	category    = "Utility",
	license     = "MIT",
	author      = "Orvika",
	description = [[Test signal for the plug-in's Ardour test: a sine of 256 samples' period (187.5 Hz at 48 kHz), restarted at every call, so two bounces of the same range hear the same signal]]
}

function dsp_ioconfig ()
	return { { audio_in = 2, audio_out = 2 } }
end

function dsp_run (ins, outs, n_samples)
	local a = {}
	for s = 1, n_samples do
		a[s] = 0.5 * math.sin ((s - 1) * (2 * math.pi / 256))
	end
	for c = 1, #outs do
		outs[c]:set_table (a, n_samples)
	end
end

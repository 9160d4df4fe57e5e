-- The lobby's own script. It runs in the view scripts' environment with `self`, the lobby's behaviour.

local shown = 0

function start()
    shown = Time.time()
end

function update()
end

function ondestroy()
    Debug.Log(string.format('ui_home.lua: the lobby was open for %.0f s', Time.time() - shown))
end
